// Warnings and the end of a visit that ran out of idle time or time left.
#include "door/console/visit_watch.h"

#include "door/console/ansi.h"
#include "system/event_log.h"
#include "system/program_exit.h"
#include "system/sysop_message.h"
#include "system/tick_clock.h"

namespace {

constexpr uint8_t kNoticeRow = 25;
constexpr uint8_t kNoticeFg = 15;  // white on red, as the menu's highlight
constexpr uint8_t kNoticeBg = 4;

std::string RestoredColors(std::string_view colors) {
  return colors.empty() ? std::string("\x1b[0m") : std::string(colors);
}

[[noreturn]] void EndVisit(DoorConsole& console, LimitEvent event) {
  LogEvent(event == LimitEvent::kIdleEnd ? "idle" : "timeout", "");
  std::string text = LimitText(console.limits, event);
  SendText(console, LastClearBytes() + text + "\r\n");
  SysopLine(event == LimitEvent::kIdleEnd ? "\xFE Caller idle too long, visit ended, nothing saved"
                                          : "\xFE Caller's time ran out, visit ended, nothing saved");
  HoldLastScreen(console);
  EndProgram(0);
}

}  // namespace

std::string LimitNoticeSend(std::string_view text, std::string_view colors) {
  return SaveCursorBytes() + AnsiGoto(1, kNoticeRow) + AnsiColor(kNoticeFg, kNoticeBg) +
         std::string(text) + RestoreCursorBytes() + RestoredColors(colors);
}

std::string LimitNoticeEraseSend(std::size_t length, std::string_view colors) {
  return SaveCursorBytes() + AnsiGoto(1, kNoticeRow) + AnsiColor(0, 0) + std::string(length, ' ') +
         RestoreCursorBytes() + RestoredColors(colors);
}

void ArmVisitLimits(DoorConsole& console, int idleSeconds) {
  console.limits = StartVisitLimits(idleSeconds, console.call.secondsLeft, MonotonicMs());
}

int MsUntilVisitLimit(const DoorConsole& console) {
  return MsUntilNextLimit(console.limits, MonotonicMs());
}

void WatchVisitLimits(DoorConsole& console) {
  NextLimit next = NextLimitEvent(console.limits);
  if (next.event == LimitEvent::kNone || MonotonicMs() < next.atMs) return;
  if (next.event == LimitEvent::kIdleEnd || next.event == LimitEvent::kTimeUp) {
    EndVisit(console, next.event);
  }
  std::string text = LimitText(console.limits, next.event);
  if (next.event == LimitEvent::kIdleWarning) {
    console.limits.idleWarned = true;
  } else {
    console.limits.timeWarned = true;
  }
  console.noticeLength = text.size();
  SendText(console, LimitNoticeSend(text, console.lastColors));
}

void NoteCallerKey(DoorConsole& console) {
  if (!NoteKey(console.limits, MonotonicMs())) return;
  SendText(console, LimitNoticeEraseSend(console.noticeLength, console.lastColors));
}

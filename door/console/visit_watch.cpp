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

[[noreturn]] void EndVisit(DoorConsole& console, const DueLimit& due) {
  bool idle = due.event == LimitEvent::kIdleEnd;
  LogEvent(idle ? "idle" : "timeout", "");
  SendText(console, LastClearBytes() + due.text + "\r\n");
  SysopLine(idle ? "\xFE Caller idle too long, visit ended, nothing saved"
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
  DueLimit due = TakeDueLimit(console.limits, MonotonicMs());
  if (due.event == LimitEvent::kNone) return;
  if (due.event == LimitEvent::kIdleEnd || due.event == LimitEvent::kTimeUp) EndVisit(console, due);
  console.noticeLength = due.text.size();
  std::string notice = LimitNoticeSend(due.text, console.lastColors);
  SendText(console, notice);
}

void NoteCallerKey(DoorConsole& console) {
  if (!NoteKey(console.limits, MonotonicMs())) return;
  std::string erase = LimitNoticeEraseSend(console.noticeLength, console.lastColors);
  SendText(console, erase);
}

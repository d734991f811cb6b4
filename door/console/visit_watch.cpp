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

// The visit's end: `goodbye` to the caller, a line to the sysop, and the
// last screen held a moment before the door ends with exit code 0.
[[noreturn]] void EndVisit(DoorConsole& console, bool idle, std::string_view goodbye) {
  LogEvent(idle ? "idle" : "timeout", "");
  SendText(console, goodbye);
  SysopLine(idle ? "\xFE Caller idle too long, visit ended, nothing saved"
                 : "\xFE Caller's time ran out, visit ended, nothing saved");
  HoldLastScreen(console);
  EndProgram(0);
}

// The bytes the action sends: the warning, the cells it took blanked again,
// or the caller's goodbye on a cleared screen.
std::string WatchSend(WatchAction action, std::string_view text, const DoorConsole& console) {
  switch (action) {
    case WatchAction::kShowNotice: return LimitNoticeSend(text, console.lastColors);
    case WatchAction::kEraseNotice: return LimitNoticeEraseSend(console.noticeLength, console.lastColors);
    default: return LastClearBytes() + std::string(text) + "\r\n";
  }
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

std::optional<DoorKey> WatchVisit(DoorConsole& console, const DueLimit& due, WatchAction action,
                                  std::optional<DoorKey> key) {
  if (action == WatchAction::kNone) return key;
  std::string send = WatchSend(action, due.text, console);
  if (action == WatchAction::kEndVisit) EndVisit(console, due.event == LimitEvent::kIdleEnd, send);
  if (action == WatchAction::kShowNotice) console.noticeLength = due.text.size();
  SendText(console, send);
  return key;
}

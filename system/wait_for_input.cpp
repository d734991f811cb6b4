// The layer's one wait for input on either side, the same on every system:
// it returns at once when something is already held, sleeps only on what can
// still deliver something (a line that hung up or a keyboard at end of file
// would report "ready" forever and make it spin), and after a sleep that ran
// to its deadline marks what it watched quiet.
#include "system/input_wait.h"

#include "system/input_arrival.h"

namespace {

constexpr long long kNsPerMs = 1000000;

long long NsOfMs(int ms) {
  return ms < 0 ? -1 : ms * kNsPerMs;
}

bool SomethingWaiting(const CallerLine* line, const SysopKeyboard* keyboard) {
  if (line != nullptr && Holding(line->pending)) return true;
  return keyboard != nullptr && (Holding(keyboard->ready) || KeyboardDeadlineMs(*keyboard) == 0);
}

CallerLine* WatchedLine(CallerLine* line) {
  return line != nullptr && !line->hungUp && !line->inputEnded ? line : nullptr;
}

SysopKeyboard* WatchedKeyboard(SysopKeyboard* keyboard) {
  return keyboard != nullptr && !keyboard->ended && keyboard->fd >= 0 ? keyboard : nullptr;
}

// A serial line is looked at again every so often (DCD dropping wakes no
// wait), and a pending Escape decides itself on time.
long long SoonestTimeout(const CallerLine* line, const SysopKeyboard* keyboard, long long ns) {
  if (line != nullptr && !line->hungUp && line->kind == LineKind::SerialDevice) {
    ns = SoonerNs(ns, NsOfMs(kSerialRecheckMs));
  }
  if (keyboard != nullptr) ns = SoonerNs(ns, NsOfMs(KeyboardDeadlineMs(*keyboard)));
  return ns;
}

WaitEnd Wait(CallerLine* line, SysopKeyboard* keyboard, long long timeoutNs,
             std::optional<uint64_t> tick) {
  if (line != nullptr) line->askedWhileHolding = false;  // a wait is time passing: ask again
  if (SomethingWaiting(line, keyboard)) return WaitEnd::kInput;
  CallerLine* watchedLine = WatchedLine(line);
  SysopKeyboard* watchedKeyboard = WatchedKeyboard(keyboard);
  WaitEnd end = SleepForInput(watchedLine, watchedKeyboard,
                              SoonestTimeout(line, keyboard, timeoutNs), tick);
  bool quiet = end == WaitEnd::kDeadline;
  if (watchedLine != nullptr) watchedLine->quiet = quiet;
  if (watchedKeyboard != nullptr) watchedKeyboard->quiet = quiet;
  return end;
}

}  // namespace

WaitEnd WaitForInput(CallerLine* line, SysopKeyboard* keyboard, int timeoutMs) {
  return Wait(line, keyboard, NsOfMs(timeoutMs), std::nullopt);
}

WaitEnd WaitForInputWithin(CallerLine* line, SysopKeyboard* keyboard, int timeoutMs,
                           std::optional<uint64_t> tick) {
  return Wait(line, keyboard, NsOfMs(timeoutMs), tick);
}

// The layer's one wait for input on either side. It sleeps in poll, and only
// on descriptors that can still deliver something: a line that hung up or a
// keyboard at end of file would report "ready" forever and make it spin.
#include "system/input_wait.h"

#include <poll.h>

#include <climits>

#include "system/linux/signal_sleep.h"
#include "system/tick_clock.h"

namespace {

constexpr long long kNsPerMs = 1000000;
constexpr long long kNsPerSecond = 1000000000;

// Nanoseconds, -1 for no limit.
long long Sooner(long long timeoutNs, int otherMs) {
  if (otherMs < 0) return timeoutNs;
  long long otherNs = otherMs * kNsPerMs;
  if (timeoutNs < 0 || otherNs < timeoutNs) return otherNs;
  return timeoutNs;
}

bool SomethingWaiting(const CallerLine* line, const SysopKeyboard* keyboard) {
  if (line != nullptr && !line->pending.empty()) return true;
  if (keyboard != nullptr && (!keyboard->ready.empty() || KeyboardDeadlineMs(*keyboard) == 0)) {
    return true;
  }
  return false;
}

WaitEnd WaitNs(CallerLine* line, SysopKeyboard* keyboard, long long timeoutNs) {
  if (line != nullptr) line->askedWhileHolding = false;  // a wait is time passing: ask again
  if (SomethingWaiting(line, keyboard)) return WaitEnd::kInput;
  pollfd fds[2];
  nfds_t count = 0;
  bool lineWatched = false;
  bool keyboardWatched = false;
  if (line != nullptr && !line->hungUp) {
    lineWatched = !line->inputEnded;
    if (lineWatched) fds[count++] = pollfd{line->readFd, POLLIN | POLLRDHUP, 0};
    if (line->kind == LineKind::SerialDevice) timeoutNs = Sooner(timeoutNs, kSerialRecheckMs);
  }
  if (keyboard != nullptr) {
    keyboardWatched = !keyboard->ended && keyboard->fd >= 0;
    if (keyboardWatched) fds[count++] = pollfd{keyboard->fd, POLLIN, 0};
    timeoutNs = Sooner(timeoutNs, KeyboardDeadlineMs(*keyboard));
  }
  timespec timeout{static_cast<time_t>(timeoutNs / kNsPerSecond),
                   static_cast<long>(timeoutNs % kNsPerSecond)};
  WakeReason woke = SleepPoll(fds, count, timeoutNs < 0 ? nullptr : &timeout);
  bool quiet = woke == WakeReason::Timeout;
  if (lineWatched) line->quiet = quiet;
  if (keyboardWatched) keyboard->quiet = quiet;
  switch (woke) {
    case WakeReason::Timeout: return WaitEnd::kDeadline;
    case WakeReason::Signal: return WaitEnd::kSignal;
    default: return WaitEnd::kInput;
  }
}

}  // namespace

WaitEnd WaitForInput(CallerLine* line, SysopKeyboard* keyboard, int timeoutMs) {
  return WaitNs(line, keyboard, timeoutMs < 0 ? -1 : timeoutMs * kNsPerMs);
}

WaitEnd WaitForInputUntilTick(CallerLine* line, SysopKeyboard* keyboard, uint64_t tick) {
  uint64_t left = NanosecondsUntilTick(tick);
  return WaitNs(line, keyboard, left > LLONG_MAX ? -1 : static_cast<long long>(left));
}

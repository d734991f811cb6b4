// The Linux body of the layer's one wait: poll on the line and the keyboard
// it is given, beside the signal wake-up (signal_sleep.h), with the timeout
// to the nanosecond.
#include <poll.h>

#include <climits>

#include "system/input_arrival.h"
#include "system/linux/signal_sleep.h"
#include "system/tick_clock.h"

namespace {

constexpr long long kNsPerSecond = 1000000000;

long long NsUntil(uint64_t tick) {
  uint64_t left = NanosecondsUntilTick(tick);
  return left > LLONG_MAX ? -1 : static_cast<long long>(left);
}

}  // namespace

WaitEnd SleepForInput(CallerLine* line, SysopKeyboard* keyboard, long long timeoutNs,
                      std::optional<uint64_t> tick) {
  if (tick) timeoutNs = SoonerNs(timeoutNs, NsUntil(*tick));
  pollfd fds[2];
  nfds_t count = 0;
  if (line != nullptr) fds[count++] = pollfd{line->readFd, POLLIN | POLLRDHUP, 0};
  if (keyboard != nullptr) fds[count++] = pollfd{keyboard->fd, POLLIN, 0};
  timespec timeout{static_cast<time_t>(timeoutNs / kNsPerSecond),
                   static_cast<long>(timeoutNs % kNsPerSecond)};
  return WaitEndOf(SleepPoll(fds, count, timeoutNs < 0 ? nullptr : &timeout));
}

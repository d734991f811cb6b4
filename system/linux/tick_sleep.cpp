// The tick clock on Linux: CLOCK_MONOTONIC, and a sleep toward a tick's start
// in the signal-aware poll, so a hang-up or Ctrl-C is never slept through.
#include <time.h>

#include <climits>

#include "system/monotonic_ns.h"
#include "system/linux/signal_sleep.h"
#include "system/tick_clock.h"

namespace {

constexpr uint64_t kNsPerSecond = 1000000000;

}  // namespace

uint64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * kNsPerSecond + static_cast<uint64_t>(now.tv_nsec);
}

bool SleepTowardTick(uint64_t tick) {
  uint64_t start = TickStartNs(tick);
  uint64_t now = MonotonicNs();
  if (now >= start) return false;
  uint64_t left = start - now;
  timespec timeout{};
  uint64_t seconds = left / kNsPerSecond;
  timeout.tv_sec = seconds > INT_MAX ? INT_MAX : static_cast<time_t>(seconds);
  timeout.tv_nsec = static_cast<long>(left % kNsPerSecond);
  return SleepPoll(nullptr, 0, &timeout) == WakeReason::Signal;
}

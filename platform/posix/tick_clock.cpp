// The PC timer's ticks counted on CLOCK_MONOTONIC. A tick is 65536/1193180 s;
// every conversion is done in exact integer arithmetic (128-bit where the
// products would overflow), so tick and hundredth boundaries never drift.
#include "platform/tick_clock.h"

#include <time.h>

#include <climits>

#include "platform/posix/signal_sleep.h"
#include "platform/program_exit.h"

namespace {

using Wide = unsigned __int128;

constexpr uint64_t kTimerHz = 1193180;  // the timer chip's input clock
constexpr uint64_t kTimerDivisor = 65536;
constexpr uint64_t kNsPerSecond = 1000000000;

Wide NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Wide>(now.tv_sec) * kNsPerSecond + static_cast<Wide>(now.tv_nsec);
}

// The monotonic nanosecond at which `tick` begins: ceil(tick * 65536e9 / 1193180).
Wide TickStartNs(uint64_t tick) {
  Wide scaled = static_cast<Wide>(tick) * kTimerDivisor * kNsPerSecond;
  return (scaled + kTimerHz - 1) / kTimerHz;
}

}  // namespace

uint64_t CurrentTick() {
  return static_cast<uint64_t>(NowNs() * kTimerHz /
                               (static_cast<Wide>(kTimerDivisor) * kNsPerSecond));
}

uint64_t TickHundredths(uint64_t tick) {
  return static_cast<uint64_t>(static_cast<Wide>(tick) * kTimerDivisor * 100 / kTimerHz);
}

uint64_t FirstTickShowing(uint64_t hundredths) {
  Wide scaled = static_cast<Wide>(hundredths) * kTimerHz;
  Wide perTick = static_cast<Wide>(kTimerDivisor) * 100;
  return static_cast<uint64_t>((scaled + perTick - 1) / perTick);
}

int MillisecondsUntilTick(uint64_t tick) {
  Wide start = TickStartNs(tick);
  Wide now = NowNs();
  if (start <= now) return 0;
  Wide ms = (start - now + 999999) / 1000000;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

void SleepUntilTick(uint64_t tick) {
  Wide start = TickStartNs(tick);
  for (;;) {
    Wide now = NowNs();
    if (now >= start) return;
    Wide left = start - now;
    timespec timeout{};
    Wide seconds = left / kNsPerSecond;
    timeout.tv_sec = seconds > INT_MAX ? INT_MAX : static_cast<time_t>(seconds);
    timeout.tv_nsec = static_cast<long>(left % kNsPerSecond);
    // A hang-up cuts the sleep short so the door's next carrier check comes now.
    if (SleepPoll(nullptr, 0, &timeout) == WakeReason::Signal && HangupSignalled()) return;
  }
}

long long MonotonicMs() {
  return static_cast<long long>(NowNs() / 1000000);
}

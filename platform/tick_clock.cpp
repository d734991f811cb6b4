// The PC timer's ticks counted on the system's monotonic clock. A tick is
// 65536/1193180 s; every conversion is done in exact integer arithmetic
// (128-bit where the products would overflow), so tick and hundredth
// boundaries never drift. The sleep itself is the system layer's.
#include "platform/tick_clock.h"

#include <climits>

#include "platform/monotonic_ns.h"

namespace {

using Wide = unsigned __int128;

constexpr uint64_t kTimerHz = 1193180;  // the timer chip's input clock
constexpr uint64_t kTimerDivisor = 65536;
constexpr uint64_t kNsPerSecond = 1000000000;

Wide NowNs() {
  return MonotonicNs();
}

}  // namespace

// ceil(tick * 65536e9 / 1193180).
uint64_t TickStartNs(uint64_t tick) {
  Wide scaled = static_cast<Wide>(tick) * kTimerDivisor * kNsPerSecond;
  return static_cast<uint64_t>((scaled + kTimerHz - 1) / kTimerHz);
}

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

long long MonotonicMs() {
  return static_cast<long long>(NowNs() / 1000000);
}

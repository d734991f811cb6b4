// The clock's ticks counted on the system's monotonic clock (the sleep is the
// system layer's). A tick is 65536/1193180 s; every conversion is done in
// exact integer arithmetic, so tick and hundredth boundaries never drift. The
// arithmetic is 64-bit only: 32-bit ARM compilers have no 128-bit integer type.
#include "system/tick_clock.h"

#include <climits>
#include <numeric>

#include "system/monotonic_ns.h"

namespace {

constexpr uint64_t kTimerHz = 1193180;  // the timer chip's input clock
constexpr uint64_t kTimerDivisor = 65536;
constexpr uint64_t kNsPerSecond = 1000000000;
// A tick as a fraction in lowest terms: 16384/298295 s.
constexpr uint64_t kTickHz = kTimerHz / std::gcd(kTimerHz, kTimerDivisor);
constexpr uint64_t kTickDivisor = kTimerDivisor / std::gcd(kTimerHz, kTimerDivisor);

// x * num / den, rounded down or up, without the product x * num: x is split
// into whole multiples of den and a remainder below den, so only
// remainder * num must fit in 64 bits.
constexpr bool ScaleFits(uint64_t num, uint64_t den) {
  return num <= UINT64_MAX / den;
}

constexpr uint64_t ScaleDown(uint64_t x, uint64_t num, uint64_t den) {
  return x / den * num + x % den * num / den;
}

constexpr uint64_t ScaleUp(uint64_t x, uint64_t num, uint64_t den) {
  return x / den * num + (x % den * num + den - 1) / den;
}

constexpr uint64_t kNsPerTickDivisor = kTickDivisor * kNsPerSecond;
constexpr uint64_t kHundredthsPerTickDivisor = kTickDivisor * 100;
static_assert(ScaleFits(kTickHz, kNsPerTickDivisor) && ScaleFits(kNsPerTickDivisor, kTickHz));
static_assert(ScaleFits(kTickHz, kHundredthsPerTickDivisor) &&
              ScaleFits(kHundredthsPerTickDivisor, kTickHz));

uint64_t NowNs() {
  return MonotonicNs();
}

}  // namespace

// Ticks beyond the 64-bit nanosecond count (about 584 years) begin never.
uint64_t TickStartNs(uint64_t tick) {
  constexpr uint64_t kLastTick = ScaleDown(UINT64_MAX, kTickHz, kNsPerTickDivisor);
  return tick >= kLastTick ? UINT64_MAX : ScaleUp(tick, kNsPerTickDivisor, kTickHz);
}

uint64_t CurrentTick() {
  return ScaleDown(NowNs(), kTickHz, kNsPerTickDivisor);
}

uint64_t TickHundredths(uint64_t tick) {
  return ScaleDown(tick, kHundredthsPerTickDivisor, kTickHz);
}

uint64_t FirstTickShowing(uint64_t hundredths) {
  return ScaleUp(hundredths, kTickHz, kHundredthsPerTickDivisor);
}

int MillisecondsUntilTick(uint64_t tick) {
  uint64_t start = TickStartNs(tick);
  uint64_t now = NowNs();
  if (start <= now) return 0;
  uint64_t ms = ScaleUp(start - now, 1, 1000000);
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

uint64_t NanosecondsUntilTick(uint64_t tick) {
  uint64_t start = TickStartNs(tick);
  uint64_t now = NowNs();
  return start <= now ? 0 : start - now;
}

long long MonotonicMs() {
  return static_cast<long long>(NowNs() / 1000000);
}

// The tick arithmetic: a tick is 65536/1193180 s, and every conversion is
// done in exact integer arithmetic, so tick and hundredth boundaries never
// drift. The arithmetic is 64-bit only: 32-bit ARM compilers have no 128-bit
// integer type.
#include "portable/tick_count.h"

#include <climits>
#include <numeric>

namespace {

constexpr uint64_t kTimerHz = 1193180;  // the timer chip's input clock
constexpr uint64_t kTimerDivisor = 65536;
constexpr uint64_t kNsPerSecond = 1000000000;
constexpr uint64_t kNsPerMs = 1000000;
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

}  // namespace

uint64_t TickAtNs(uint64_t ns) {
  return ScaleDown(ns, kTickHz, kNsPerTickDivisor);
}

uint64_t TickStartNs(uint64_t tick) {
  constexpr uint64_t kLastTick = ScaleDown(UINT64_MAX, kTickHz, kNsPerTickDivisor);
  return tick >= kLastTick ? UINT64_MAX : ScaleUp(tick, kNsPerTickDivisor, kTickHz);
}

uint64_t NsBeforeTick(uint64_t tick, uint64_t nowNs) {
  uint64_t start = TickStartNs(tick);
  return start <= nowNs ? 0 : start - nowNs;
}

int MillisecondsRoundedUp(uint64_t ns) {
  uint64_t ms = ScaleUp(ns, 1, kNsPerMs);
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

uint64_t TickHundredths(uint64_t tick) {
  return ScaleDown(tick, kHundredthsPerTickDivisor, kTickHz);
}

uint64_t FirstTickShowing(uint64_t hundredths) {
  return ScaleUp(hundredths, kTickHz, kHundredthsPerTickDivisor);
}

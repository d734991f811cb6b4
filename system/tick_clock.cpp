// The clock's ticks counted on the system's monotonic clock: the tick
// arithmetic applied to what MonotonicNs reads (the sleep is each body's).
#include "system/tick_clock.h"

#include "system/monotonic_ns.h"

uint64_t CurrentTick() {
  return TickAtNs(MonotonicNs());
}

int MillisecondsUntilTick(uint64_t tick) {
  return MillisecondsRoundedUp(NsBeforeTick(tick, MonotonicNs()));
}

uint64_t NanosecondsUntilTick(uint64_t tick) {
  return NsBeforeTick(tick, MonotonicNs());
}

long long MonotonicMs() {
  return static_cast<long long>(MonotonicNs() / 1000000);
}

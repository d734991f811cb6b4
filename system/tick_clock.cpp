// The clock's ticks counted on the system's monotonic clock: the tick
// arithmetic applied to what MonotonicNs reads, and the sleep to a tick made
// of the body's sleeps toward it (monotonic_ns.h).
#include "system/tick_clock.h"

#include "system/monotonic_ns.h"
#include "system/program_exit.h"

// A hang-up cuts the sleep short so the door's next carrier check comes now;
// any other wake-up sleeps on.
void SleepUntilTick(uint64_t tick) {
  while (NanosecondsUntilTick(tick) > 0) {
    if (SleepTowardTick(tick) && HangupSignalled()) return;
  }
}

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

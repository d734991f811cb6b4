// The door's clock: 1193180/65536 (about 18.2) ticks a second, read in
// hundredths of a second, and counted on the monotonic clock so midnight,
// minute boundaries and clock changes never lengthen or shorten a wait. The
// arithmetic is portable (portable/tick_count.h); the clock and the sleep are
// the system's.
#pragma once

#include <cstdint>

#include "portable/tick_count.h"

// Ticks since an arbitrary fixed start.
uint64_t CurrentTick();

// Milliseconds from now until `tick` begins (0 when it has), for poll deadlines.
int MillisecondsUntilTick(uint64_t tick);

// Nanoseconds from now until `tick` begins (0 when it has).
uint64_t NanosecondsUntilTick(uint64_t tick);

// Sleeps in the kernel until `tick` begins. SIGINT ends the program; SIGHUP or
// SIGTERM ends the sleep early so the carrier check that follows sees it; any
// other interruption resumes the sleep.
void SleepUntilTick(uint64_t tick);

// Monotonic milliseconds, for the keyboard's Escape deadline.
long long MonotonicMs();

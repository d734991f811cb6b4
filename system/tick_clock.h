// The door's clock: 1193180/65536 (about 18.2) ticks a second, read in
// hundredths of a second, and counted on the monotonic clock so midnight,
// minute boundaries and clock changes never lengthen or shorten a wait.
#pragma once

#include <cstdint>

// Ticks since an arbitrary fixed start.
uint64_t CurrentTick();

// The hundredths of a second that the clock shows at `tick`: each tick shows
// the whole hundredths it begins in, so some hundredths are never shown.
uint64_t TickHundredths(uint64_t tick);

// The first tick at which the clock shows at least `hundredths`.
uint64_t FirstTickShowing(uint64_t hundredths);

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

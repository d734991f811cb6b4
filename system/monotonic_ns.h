// The system's monotonic clock, which the tick clock counts on, and one sleep
// toward a tick: each body's, for the rules in tick_clock.cpp (the tick
// arithmetic is portable/tick_count.h's).
#pragma once

#include <cstdint>

// Nanoseconds on the system's monotonic clock, since an arbitrary fixed start.
uint64_t MonotonicNs();

// Sleeps once toward the start of `tick`: until it begins, or sooner where a
// signal (true) or the system's timer cuts the sleep short. A tick already
// begun returns at once.
bool SleepTowardTick(uint64_t tick);

// The system's monotonic clock, which the tick clock counts on (the tick
// arithmetic is portable/tick_count.h's; the sleep is each body's).
#pragma once

#include <cstdint>

// Nanoseconds on the system's monotonic clock, since an arbitrary fixed start.
uint64_t MonotonicNs();

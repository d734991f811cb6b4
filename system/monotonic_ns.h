// The tick clock's two halves: the arithmetic is shared (tick_clock.cpp), the
// monotonic clock it counts on and the sleep come from the system's layer.
#pragma once

#include <cstdint>

// Nanoseconds on the system's monotonic clock, since an arbitrary fixed start.
uint64_t MonotonicNs();

// The monotonic nanosecond at which `tick` begins.
uint64_t TickStartNs(uint64_t tick);

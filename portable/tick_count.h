// The PC's tick count as arithmetic: 1193180/65536 (about 18.2) ticks a
// second, converted to and from nanoseconds and read in hundredths of a
// second, all in exact integer arithmetic. Reading the clock and sleeping are
// the system's (system/tick_clock.h).
#pragma once

#include <cstdint>

// The tick that is running at monotonic nanosecond `ns`.
uint64_t TickAtNs(uint64_t ns);

// The monotonic nanosecond at which `tick` begins; ticks beyond the 64-bit
// nanosecond count (about 584 years) begin never (UINT64_MAX).
uint64_t TickStartNs(uint64_t tick);

// Nanoseconds from `nowNs` until `tick` begins (0 when it has).
uint64_t NsBeforeTick(uint64_t tick, uint64_t nowNs);

// A span of nanoseconds as whole milliseconds rounded up, for poll deadlines
// (at most INT_MAX).
int MillisecondsRoundedUp(uint64_t ns);

// The hundredths of a second that the clock shows at `tick`: each tick shows
// the whole hundredths it begins in, so some hundredths are never shown.
uint64_t TickHundredths(uint64_t tick);

// The first tick at which the clock shows at least `hundredths`.
uint64_t FirstTickShowing(uint64_t hundredths);

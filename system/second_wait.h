// Waiting for the calendar clock to pass a second: for commands of other
// programs that name their files by the second (a tosser's packets), so that
// two runs of one never share a second. The system's clocks for the second
// (time(), which may be a coarse clock, and the precise one) can differ by a
// few milliseconds around its turn, so both are asked.
#pragma once

#include <ctime>

// The latest second either clock says it is.
std::time_t SecondNow();

// Returns once both clocks are past `second` (at once when they are).
void SleepPastSecond(std::time_t second);

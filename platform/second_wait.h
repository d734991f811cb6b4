// Waiting for the calendar clock to pass a second: for commands of other
// programs that name their files by the second (a tosser's packets), so that
// two runs of one never share a second.
#pragma once

#include <ctime>

// Returns once std::time(nullptr) is past `second` (at once when it is).
void SleepPastSecond(std::time_t second);

// Many doors at once, as a host with many nodes runs them: reading every
// door's channels in one wait, and waiting until each has shown something.
#pragma once

#include <string_view>
#include <vector>

#include "tests/support/door_process.h"

// Waits up to timeoutMs for output from any door and reads what arrived.
void PumpAll(std::vector<DoorProcess>& doors, int timeoutMs);

// Reads every door's output for `ms` milliseconds.
void PumpAllFor(std::vector<DoorProcess>& doors, int ms);

// Pumps until every door's caller has seen `needle` after offsets[i] bytes
// (0 when offsets is empty); false when the time runs out first.
bool WaitAllForLine(std::vector<DoorProcess>& doors, std::string_view needle, int timeoutMs,
                    const std::vector<std::size_t>& offsets = {});

// How often `pattern` occurs in `text` from `from` on.
std::size_t CountOccurrences(std::string_view text, std::string_view pattern, std::size_t from);

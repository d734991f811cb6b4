// The PC palette's colours 0-7 (black, blue, green, cyan, red, magenta, brown,
// light grey) as ANSI colour digits: the PC counts blue as 1 where ANSI counts
// red. Colours 8-15 are the same eight made bright.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::array<uint8_t, 8> kPcToAnsiDigit = {0, 4, 2, 6, 1, 5, 3, 7};

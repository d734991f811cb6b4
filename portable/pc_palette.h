// The PC palette's colours 0-7 (black, blue, green, cyan, red, magenta, brown,
// light grey) as ANSI foreground colour numbers: the PC counts blue as 1 where
// ANSI counts red. Colours 8-15 are the same eight made bright; a background
// number is the foreground's plus 10.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::array<uint8_t, 8> AnsiColorMap = {30, 34, 32, 36, 31, 35, 33, 37};

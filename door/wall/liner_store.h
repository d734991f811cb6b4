// "LINEDATA.DAT": the wall's 20 slots, read once at start and rewritten whole
// on each save. One record of 10240 bytes, no header:
//   OFFSET        SIZE  MEANING
//   512*(n-1)      256  slot n text: short string, visible bytes and colour codes
//   512*(n-1)+256  256  slot n author: short string
// for n = 1 to 20. Only slots 1 to linerCount are shown, shifted or written
// with new content; the others are carried through unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/short_string.h"

inline constexpr std::size_t kWallSlots = 20;
inline constexpr std::size_t kWallRecordSize = kWallSlots * 2 * kShortStringField;
inline constexpr std::string_view kWallFileName = "LINEDATA.DAT";

struct LinerSlot {
  ShortString text;
  ShortString author;
};

struct LinerWall {
  std::array<LinerSlot, kWallSlots> slots;  // slots[0] is slot 1
};

// "LINEDATA.DAT" as a record: the wall's 20 slots, decoded and encoded, and the
// pure changes a save applies to them. One record of 10240 bytes, no header:
//   OFFSET        SIZE  MEANING
//   512*(n-1)      256  slot n text: short string, visible bytes and colour codes
//   512*(n-1)+256  256  slot n author: short string
// for n = 1 to 20. Only slots 1 to linerCount are shown, shifted or written
// with new content; the others are carried through unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/short_string.h"

inline constexpr std::size_t kWallSlots = 20;
inline constexpr std::size_t kWallRecordSize = kWallSlots * 2 * kShortStringField;

struct LinerSlot {
  ShortString text;
  ShortString author;
};

struct LinerWall {
  std::array<LinerSlot, kWallSlots> slots;  // slots[0] is slot 1
};

// The record's bytes as slots, and back. Encoding leaves zero after each text.
LinerWall DecodeWall(std::span<const uint8_t, kWallRecordSize> record);
std::array<uint8_t, kWallRecordSize> EncodeWall(const LinerWall& wall);

// How many slots a wall of `linerCount` liners shows: never more than it has.
std::size_t ShownSlots(std::size_t linerCount);

// Cuts the authors of slots 1 to `linerCount` to `maxNameLength` characters.
void TruncateShownNames(LinerWall& wall, std::size_t linerCount, std::size_t maxNameLength);

// Slots 2 to `linerCount` move up by one and the new liner takes slot
// `linerCount`; the slots above it stay as they are.
void ShiftInLiner(LinerWall& wall, std::size_t linerCount, const LinerSlot& newLiner);

// Takes the numbered slots (1 to `linerCount`; others are ignored) off the
// wall: the shown slots above each one move down to close the gap, so the rest
// keep their order and the newest stays at the bottom; emptied slots appear
// at the top. Slots past `linerCount` stay as they are.
void RemoveSlots(LinerWall& wall, std::size_t linerCount, const std::vector<std::size_t>& slots);

// What one locked rewrite of the file does to the wall as it is read under the
// lock: the removals first, then the shown names cut and the new liner
// shifted in when there is one.
struct WallChange {
  std::size_t linerCount = 0;
  std::size_t maxNameLength = kShortStringMax;
  std::vector<std::size_t> removeSlots;  // slot numbers, 1 to linerCount
  std::optional<LinerSlot> newLiner;
};

LinerWall ApplyWallChange(LinerWall wall, const WallChange& change);

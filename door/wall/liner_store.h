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
#include <span>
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

inline constexpr std::string_view kWallLockName = "LINEDATA.LCK";

struct DoorState;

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

// dataPath + `name`, as a short string would hold it.
ShortString DataFilePath(const ShortString& dataPath, std::string_view name);

// Reads "LINEDATA.DAT" into state.wall and keeps it open in state.wallFd; a
// missing file is created with empty slots after telling the sysop.
void OpenWall(DoorState& state);

// Adds the new liner to the wall as the file holds it now (other nodes may
// have saved since this door read it) and rewrites the file. Returns false,
// touching nothing, when the new liner is empty.
bool SaveNewLiner(DoorState& state);

// A wall shared by several boards: liners from elsewhere merged into the
// shown slots in the order of their keys, and given liners taken off by what
// they hold. Pure changes of the record, applied under the wall's lock by
// RewriteWall like the door's own saves.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "store/wall_record.h"

// A liner and the key that orders the liners of every board: its UTC time and
// its MSGID ("2026-12-23T23:45:12Z 99:1/101 1a2b3c4d"), compared as text.
struct KeyedSlot {
  LinerSlot slot;
  std::string key;
};

// The other boards' part of a locked rewrite: liners taken off by what their
// slots hold, then liners merged in by key.
struct WallMerge {
  std::size_t linerCount = 0;
  std::size_t maxNameLength = kShortStringMax;
  std::vector<LinerSlot> takeOff;    // liners to take off wherever they are shown
  std::vector<KeyedSlot> mergeIn;    // liners to merge in by key
  std::vector<KeyedSlot> knownKeys;  // the keys of liners the wall may hold
};

// Whether a slot holds `liner`: the same text, and its author, or the author
// cut to `maxNameLength` (as a later save leaves it).
bool SlotHolds(const LinerSlot& slot, const LinerSlot& liner, std::size_t maxNameLength);

// Each shown slot holding one of `liners` is taken off; the shown slots above
// move down to close the gap, as RemoveSlots does.
void TakeOffLiners(LinerWall& wall, std::size_t linerCount, std::size_t maxNameLength,
                   const std::vector<LinerSlot>& liners);

// The shown slots become the newest of the liners they hold and `incoming`,
// oldest at the top, in key order. A liner already shown is not added twice.
// The shown liners keep their order; each takes its key from `known` (a
// liner of this board, or one merged before). One found there not counts as
// the newest of all below the last known one (a door saved it since `known`
// was gathered), and above it as the known liner above it (older than any
// record), or the oldest when none is above.
void MergeLiners(LinerWall& wall, std::size_t linerCount, std::size_t maxNameLength,
                 std::vector<KeyedSlot> incoming, const std::vector<KeyedSlot>& known);

// TakeOffLiners, then MergeLiners.
LinerWall ApplyWallMerge(LinerWall wall, const WallMerge& merge);

// The wall record's codec and the pure changes made to it: the name cut, the
// shift that makes room for a new liner, and the removal of slots.
#include "store/wall_record.h"

#include <algorithm>

namespace {

std::size_t TextOffset(std::size_t slotIndex) {
  return slotIndex * 2 * kShortStringField;
}
std::size_t AuthorOffset(std::size_t slotIndex) {
  return TextOffset(slotIndex) + kShortStringField;
}

}  // namespace

std::size_t ShownSlots(std::size_t linerCount) {
  return std::min(linerCount, kWallSlots);
}

LinerWall DecodeWall(std::span<const uint8_t, kWallRecordSize> record) {
  LinerWall wall;
  for (std::size_t i = 0; i < kWallSlots; ++i) {
    wall.slots[i].text = ReadShortField(record.subspan(TextOffset(i), kShortStringField));
    wall.slots[i].author = ReadShortField(record.subspan(AuthorOffset(i), kShortStringField));
  }
  return wall;
}

std::array<uint8_t, kWallRecordSize> EncodeWall(const LinerWall& wall) {
  std::array<uint8_t, kWallRecordSize> record{};
  std::span<uint8_t> bytes(record);
  for (std::size_t i = 0; i < kWallSlots; ++i) {
    WriteShortField(bytes.subspan(TextOffset(i), kShortStringField), wall.slots[i].text);
    WriteShortField(bytes.subspan(AuthorOffset(i), kShortStringField), wall.slots[i].author);
  }
  return record;
}

void TruncateShownNames(LinerWall& wall, std::size_t linerCount, std::size_t maxNameLength) {
  for (std::size_t i = 0; i < ShownSlots(linerCount); ++i) {
    std::string& author = wall.slots[i].author.text;
    if (author.size() > maxNameLength) author.resize(maxNameLength);
  }
}

void ShiftInLiner(LinerWall& wall, std::size_t linerCount, const LinerSlot& newLiner) {
  std::size_t shown = ShownSlots(linerCount);
  if (shown == 0) return;
  for (std::size_t i = 0; i + 1 < shown; ++i) wall.slots[i] = wall.slots[i + 1];
  wall.slots[shown - 1] = newLiner;
}

void RemoveSlots(LinerWall& wall, std::size_t linerCount, const std::vector<std::size_t>& slots) {
  std::size_t shown = ShownSlots(linerCount);
  std::vector<LinerSlot> kept;
  for (std::size_t i = 0; i < shown; ++i) {
    if (std::find(slots.begin(), slots.end(), i + 1) == slots.end()) kept.push_back(wall.slots[i]);
  }
  std::size_t emptied = shown - kept.size();
  for (std::size_t i = 0; i < shown; ++i) {
    wall.slots[i] = i < emptied ? LinerSlot{} : kept[i - emptied];
  }
}

LinerWall ApplyWallChange(LinerWall wall, const WallChange& change) {
  RemoveSlots(wall, change.linerCount, change.removeSlots);
  if (change.newLiner) {
    TruncateShownNames(wall, change.linerCount, change.maxNameLength);
    ShiftInLiner(wall, change.linerCount, *change.newLiner);
  }
  return wall;
}

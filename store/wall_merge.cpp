// Merging by key keeps the wall's own order as it stands and slots each new
// liner in before the first shown liner with a later key, so every board that
// holds the same liners shows them in the same order.
#include "store/wall_merge.h"

#include <algorithm>

namespace {

const std::string kNewest = "\xFF";  // sorts after every key

const std::string* KeyOf(const LinerSlot& slot, std::size_t maxNameLength,
                         const std::vector<KeyedSlot>& known) {
  for (const KeyedSlot& entry : known) {
    if (SlotHolds(slot, entry.slot, maxNameLength)) return &entry.key;
  }
  return nullptr;
}

bool Shown(const std::vector<KeyedSlot>& wall, const LinerSlot& liner, std::size_t maxNameLength) {
  for (const KeyedSlot& entry : wall) {
    if (SlotHolds(entry.slot, liner, maxNameLength)) return true;
  }
  return false;
}

// The shown liners (empty slots left out), oldest first, with their keys. A
// liner without a known key below the last known one was saved since the keys
// were gathered: the newest of all. One above it is older than any record:
// it counts as the known liner above it, or as the oldest when there is none.
std::vector<KeyedSlot> ShownWithKeys(const LinerWall& wall, std::size_t shown,
                                     std::size_t maxNameLength, const std::vector<KeyedSlot>& known) {
  std::vector<KeyedSlot> liners;
  std::vector<const std::string*> keys;
  for (std::size_t i = 0; i < shown; ++i) {
    if (wall.slots[i].text.text.empty()) continue;
    liners.push_back(KeyedSlot{wall.slots[i], {}});
    keys.push_back(KeyOf(wall.slots[i], maxNameLength, known));
  }
  std::size_t lastKnown = liners.size();
  for (std::size_t i = 0; i < liners.size(); ++i) {
    if (keys[i] != nullptr) lastKnown = i;
  }
  std::string above;
  for (std::size_t i = 0; i < liners.size(); ++i) {
    if (keys[i] != nullptr) above = *keys[i];
    bool sinceGathered = lastKnown == liners.size() || i > lastKnown;
    liners[i].key = keys[i] != nullptr ? *keys[i] : sinceGathered ? kNewest : above;
  }
  return liners;
}

}  // namespace

bool SlotHolds(const LinerSlot& slot, const LinerSlot& liner, std::size_t maxNameLength) {
  if (slot.text.text != liner.text.text) return false;
  const std::string& author = liner.author.text;
  return slot.author.text == author || slot.author.text == author.substr(0, maxNameLength);
}

void TakeOffLiners(LinerWall& wall, std::size_t linerCount, std::size_t maxNameLength,
                   const std::vector<LinerSlot>& liners) {
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < ShownSlots(linerCount); ++i) {
    for (const LinerSlot& liner : liners) {
      if (!wall.slots[i].text.text.empty() && SlotHolds(wall.slots[i], liner, maxNameLength)) {
        numbers.push_back(i + 1);
        break;
      }
    }
  }
  RemoveSlots(wall, linerCount, numbers);
}

void MergeLiners(LinerWall& wall, std::size_t linerCount, std::size_t maxNameLength,
                 std::vector<KeyedSlot> incoming, const std::vector<KeyedSlot>& known) {
  std::size_t shown = ShownSlots(linerCount);
  std::vector<KeyedSlot> current = ShownWithKeys(wall, shown, maxNameLength, known);
  std::stable_sort(incoming.begin(), incoming.end(),
                   [](const KeyedSlot& a, const KeyedSlot& b) { return a.key < b.key; });
  std::vector<KeyedSlot> merged;
  std::size_t next = 0;
  for (const KeyedSlot& liner : incoming) {
    if (Shown(current, liner.slot, maxNameLength) || Shown(merged, liner.slot, maxNameLength)) continue;
    while (next < current.size() && !(liner.key < current[next].key)) merged.push_back(current[next++]);
    merged.push_back(liner);
  }
  while (next < current.size()) merged.push_back(current[next++]);
  std::size_t first = merged.size() > shown ? merged.size() - shown : 0;
  std::size_t empty = shown - (merged.size() - first);
  for (std::size_t i = 0; i < shown; ++i) {
    wall.slots[i] = i < empty ? LinerSlot{} : merged[first + i - empty].slot;
  }
}

LinerWall ApplyWallMerge(LinerWall wall, const WallMerge& merge) {
  TakeOffLiners(wall, merge.linerCount, merge.maxNameLength, merge.takeOff);
  MergeLiners(wall, merge.linerCount, merge.maxNameLength, merge.mergeIn, merge.knownKeys);
  return wall;
}

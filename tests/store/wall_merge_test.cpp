// Liners of other boards merged into the shown slots by key, and liners taken
// off by what the slots hold: the order of every board's wall, the slots a
// door saved meanwhile, the hidden slots carried through.
#include <gtest/gtest.h>

#include "store/wall_merge.h"

namespace {

LinerSlot Slot(const std::string& text, const std::string& author = "A") {
  return LinerSlot{MakeShortString(text), MakeShortString(author)};
}

KeyedSlot Keyed(const std::string& text, const std::string& key, const std::string& author = "A") {
  return KeyedSlot{Slot(text, author), key};
}

LinerWall WallWith(const std::vector<std::string>& texts) {
  LinerWall wall;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i].empty()) wall.slots[i] = Slot(texts[i]);
  }
  return wall;
}

std::vector<std::string> Texts(const LinerWall& wall, std::size_t count) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) texts.push_back(wall.slots[i].text.text);
  return texts;
}

}  // namespace

TEST(WallMerge, IncomingLinersTakeTheirPlaceByKeyAndTheNewestStay) {
  struct Case {
    const char* name;
    std::vector<std::string> wall;  // slots 1 to 4 (4 shown), then a hidden one
    std::vector<KeyedSlot> incoming;
    std::vector<std::string> shown;
  };
  const std::vector<KeyedSlot> known = {Keyed("t1", "1"), Keyed("t3", "3"), Keyed("t5", "5")};
  const Case cases[] = {
      {"between and after", {"", "t1", "t3", "t5", "H"}, {Keyed("i4", "4"), Keyed("i6", "6")},
       {"t3", "i4", "t5", "i6"}},
      {"older than all on a full wall", {"t1", "t3", "t5", "t5b", "H"}, {Keyed("i0", "0")},
       {"t1", "t3", "t5", "t5b"}},
      {"into an empty wall, out of order", {"", "", "", "", "H"},
       {Keyed("i9", "9"), Keyed("i2", "2")}, {"", "", "i2", "i9"}},
      {"already shown", {"", "", "t1", "t3", "H"}, {Keyed("t3", "3"), Keyed("t3", "3")},
       {"", "", "t1", "t3"}},
      // A liner saved by a door since the keys were gathered counts as the newest.
      {"a slot not known, at the bottom", {"", "t1", "t5", "new", "H"}, {Keyed("i6", "6")},
       {"t1", "t5", "i6", "new"}},
      // One older than any record stays the oldest.
      {"a slot not known, at the top", {"", "old", "t3", "t5", "H"}, {Keyed("i2", "2")},
       {"old", "i2", "t3", "t5"}},
  };
  for (const Case& c : cases) {
    LinerWall wall = WallWith(c.wall);
    MergeLiners(wall, 4, 20, c.incoming, known);
    EXPECT_EQ(Texts(wall, 4), c.shown) << c.name;
    EXPECT_EQ(wall.slots[4].text.text, "H") << c.name;
  }
}

TEST(WallMerge, SlotsMatchTheirLinerAlsoWithTheNameCut) {
  EXPECT_TRUE(SlotHolds(Slot("hi", "A long name"), Slot("hi", "A long name"), 5));
  EXPECT_TRUE(SlotHolds(Slot("hi", "A lon"), Slot("hi", "A long name"), 5));
  EXPECT_FALSE(SlotHolds(Slot("hi", "A lo"), Slot("hi", "A long name"), 5));
  EXPECT_FALSE(SlotHolds(Slot("hi!", "A lon"), Slot("hi", "A long name"), 5));
}

TEST(WallMerge, TakingOffClosesTheGapAndLeavesHiddenSlots) {
  LinerWall wall = WallWith({"a", "b", "c", "b", "H"});
  wall.slots[2].author = MakeShortString("Troll");
  TakeOffLiners(wall, 4, 20, {Slot("c", "Troll"), Slot("b"), Slot("H")});
  EXPECT_EQ(Texts(wall, 5), (std::vector<std::string>{"", "", "", "a", "H"}));
  LinerWall change = ApplyWallMerge(WallWith({"a", "b"}), [] {
    WallMerge c;
    c.linerCount = 2;
    c.takeOff = {Slot("a")};
    c.mergeIn = {Keyed("z", "9")};
    c.knownKeys = {Keyed("b", "1")};
    return c;
  }());
  EXPECT_EQ(Texts(change, 2), (std::vector<std::string>{"b", "z"}));
}

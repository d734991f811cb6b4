// Held bytes read by index: bytes added while others are still unread come
// out after them, in order, whatever the mix of adding and taking.
#include "portable/held_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds `chunk` bytes and takes `take` of them, round after round, against a
// plain string that erases from its front as the reference.
TEST(HeldBytes, InterleavedAddingAndTakingKeepsOrder) {
  struct Schedule { std::size_t chunk; std::size_t take; };
  for (Schedule s : {Schedule{1, 1}, Schedule{5, 3}, Schedule{3, 5}, Schedule{4096, 4095},
                     Schedule{7, 0}}) {
    HeldBytes held;
    std::string reference;
    char next = 'a';
    std::string taken;
    std::string expected;
    for (int round = 0; round < 40; ++round) {
      std::string chunk;
      for (std::size_t i = 0; i < s.chunk; ++i) chunk += next = next == 'z' ? 'a' : next + 1;
      RoomToHold(held).append(chunk);
      reference += chunk;
      for (std::size_t i = 0; i < s.take && Holding(held); ++i) {
        taken.push_back(static_cast<char>(TakeHeld(held)));
        expected.push_back(reference.front());
        reference.erase(0, 1);
      }
      ASSERT_EQ(Unread(held), reference) << s.chunk << "/" << s.take << " round " << round;
      ASSERT_EQ(HeldCount(held), reference.size());
    }
    EXPECT_EQ(taken, expected);
  }
}

// Taking the last byte gives its space back, so a buffer that is read as
// fast as it fills never grows.
TEST(HeldBytes, AllReadLeavesNothingBehind) {
  HeldBytes held;
  for (int round = 0; round < 1000; ++round) {
    RoomToHold(held).append("abc");
    while (Holding(held)) TakeHeld(held);
  }
  EXPECT_TRUE(held.bytes.empty());
  EXPECT_EQ(held.next, 0u);
  RoomToHold(held).append("xy");
  DropHeld(held);
  EXPECT_FALSE(Holding(held));
}

}  // namespace

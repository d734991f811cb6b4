// The wait past a second ends only once time() itself, the clock a tosser
// names its packets by, is in a later second, however close to the boundary
// the wait ends.
#include <gtest/gtest.h>

#include <ctime>

#include "system/second_wait.h"

TEST(SecondWait, TimeItselfIsPastTheSecondWhenTheWaitEnds) {
  for (int round = 0; round < 2; ++round) {
    std::time_t second = std::time(nullptr);
    SleepPastSecond(second);
    EXPECT_GT(std::time(nullptr), second) << "round " << round;
  }
  std::time_t before = std::time(nullptr);
  SleepPastSecond(before - 5);  // a second long gone: no wait
  EXPECT_LE(std::time(nullptr), before + 1);
}

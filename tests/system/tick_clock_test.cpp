// The PC tick clock on the system's monotonic clock: the time until a tick,
// and a sleep that lasts its time without using the processor.
#include "system/tick_clock.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(MillisecondsUntilTick, ZeroForTheCurrentTickAboutASecondForNineteenMore) {
  uint64_t now = CurrentTick();
  EXPECT_EQ(MillisecondsUntilTick(now), 0);
  EXPECT_EQ(MillisecondsUntilTick(now - 1), 0);
  int ms = MillisecondsUntilTick(now + 19);
  EXPECT_GT(ms, 980);   // 18 whole ticks still to come
  EXPECT_LE(ms, 1044);  // at most 19 ticks
}

TEST(SleepUntilTick, LastsTheTimeAndSleepsInTheKernel) {
  uint64_t target = CurrentTick() + 19;
  double wall = WallSeconds();
  double cpu = CpuSeconds();
  SleepUntilTick(target);
  double wallSpent = WallSeconds() - wall;
  double cpuSpent = CpuSeconds() - cpu;
  EXPECT_GE(CurrentTick(), target);
  EXPECT_GT(wallSpent, 0.9);
  EXPECT_LT(cpuSpent, 0.2 * wallSpent);
}

TEST(MonotonicMs, AdvancesWithTheTicks) {
  long long before = MonotonicMs();
  SleepUntilTick(CurrentTick() + 2);
  EXPECT_GE(MonotonicMs() - before, 54);  // at least one whole tick of 54.9 ms
}

}  // namespace

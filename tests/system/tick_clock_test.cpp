// The PC tick clock: hundredths shown per tick, the first tick that shows a
// given count, and a sleep that lasts its time without using the processor.
#include "system/tick_clock.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

struct TickCase {
  uint64_t tick;
  uint64_t hundredths;
};

// 65536/1193180 s a tick: 5.49 hundredths each.
const TickCase kTicks[] = {
    {0, 0}, {1, 5}, {2, 10}, {3, 16}, {18, 98}, {19, 104}, {1573040, 8639999}, {1573041, 8640005},
    // tick * 6553600 overflows 64 bits here
    {uint64_t{1} << 44, 96625949530401},
};

TEST(TickHundredths, KnownTicks) {
  for (const TickCase& c : kTicks) EXPECT_EQ(TickHundredths(c.tick), c.hundredths) << c.tick;
}

struct FirstTickCase {
  uint64_t hundredths;
  uint64_t tick;
};

const FirstTickCase kFirstTicks[] = {
    {0, 0}, {1, 1}, {5, 1}, {6, 2}, {25, 5}, {100, 19}, {8640000, 1573041},
    // hundredths * 1193180 overflows 64 bits here
    {1000000000000000000 / 64, 2844762802124024},
};

TEST(FirstTickShowing, KnownCounts) {
  for (const FirstTickCase& c : kFirstTicks) EXPECT_EQ(FirstTickShowing(c.hundredths), c.tick);
}

TEST(FirstTickShowing, IsTheSmallestTickShowingTheCount) {
  const uint64_t bases[] = {0, 8639000, uint64_t{1} << 40};
  for (uint64_t base : bases) {
    for (uint64_t h = base; h < base + 2000; ++h) {
      uint64_t t = FirstTickShowing(h);
      ASSERT_GE(TickHundredths(t), h) << h;
      if (t > 0) {
        ASSERT_LT(TickHundredths(t - 1), h) << h;
      }
    }
  }
}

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

// The PC tick arithmetic: hundredths shown per tick, the first tick that shows
// a given count, where a tick begins in nanoseconds and the milliseconds a
// wait for it rounds to.
#include "portable/tick_count.h"

#include <gtest/gtest.h>

#include <climits>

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

TEST(TickStartNs, EachNanosecondLiesInTheTickItIsCountedIn) {
  const uint64_t bases[] = {0, 54925000, 1000000000000, uint64_t{1} << 62};
  for (uint64_t base : bases) {
    for (uint64_t ns = base; ns < base + 3000; ns += 7) {
      uint64_t tick = TickAtNs(ns);
      ASSERT_LE(TickStartNs(tick), ns) << ns;
      ASSERT_GT(TickStartNs(tick + 1), ns) << ns;
    }
  }
  EXPECT_EQ(TickStartNs(1), 54925494u);  // 65536/1193180 s, rounded up
  EXPECT_EQ(TickStartNs(UINT64_MAX), UINT64_MAX);
}

struct WaitCase {
  uint64_t tick;
  uint64_t nowNs;
  uint64_t ns;
  int ms;
};

TEST(NsBeforeTick, CountsToTheTicksStartAndRoundsMillisecondsUp) {
  const WaitCase cases[] = {
      {1, 0, 54925494, 55},
      {1, 54925493, 1, 1},
      {1, 54925494, 0, 0},          // begun
      {1, 900000000, 0, 0},          // long past
      {19, 0, 1043584372, 1044},    // 19 ticks
      {UINT64_MAX, 0, UINT64_MAX, INT_MAX},  // never begins
  };
  for (const WaitCase& c : cases) {
    uint64_t ns = NsBeforeTick(c.tick, c.nowNs);
    EXPECT_EQ(ns, c.ns) << c.tick << " at " << c.nowNs;
    EXPECT_EQ(MillisecondsRoundedUp(ns), c.ms) << c.tick << " at " << c.nowNs;
  }
}

}  // namespace

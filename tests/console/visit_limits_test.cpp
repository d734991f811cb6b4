// The idle limit and the time left as arithmetic: when each warning and each
// end comes, what a key does, which drop-file values set no limit.
#include "door/console/visit_limits.h"

#include <gtest/gtest.h>

#include "door/console/ansi.h"

namespace {

constexpr long long kStart = 1'000'000;

}  // namespace

TEST(VisitLimits, TimeLeftIsUpToADayAndNothingElse) {
  const std::pair<std::optional<long long>, long long> cases[] = {
      {std::nullopt, -1},
      {0, -1},
      {-5, -1},
      {1441 * 60, -1},
      {32699LL * 60, -1},
      {6, kStart + 6'000},  // WWIV's seconds
      {60, kStart + 60'000},
      {1440 * 60, kStart + 1440LL * 60'000},
  };
  for (auto [seconds, endMs] : cases) {
    EXPECT_EQ(StartVisitLimits(0, seconds, kStart).endMs, endMs) << seconds.value_or(-99);
  }
}

struct Step {
  long long atMs;  // from the start
  LimitEvent event;
};

// Walks the events as the door meets them: each one found due and marked.
std::vector<Step> EventsUntilEnd(VisitLimits limits) {
  std::vector<Step> steps;
  for (int i = 0; i < 4; ++i) {
    NextLimit next = NextLimitEvent(limits);
    if (next.event == LimitEvent::kNone) break;
    steps.push_back({next.atMs - kStart, next.event});
    if (next.event == LimitEvent::kIdleWarning) limits.idleWarned = true;
    if (next.event == LimitEvent::kTimeWarning) limits.timeWarned = true;
    if (next.event == LimitEvent::kIdleEnd || next.event == LimitEvent::kTimeUp) break;
  }
  return steps;
}

TEST(VisitLimits, EachLimitWarnsOnceThenEnds) {
  const struct {
    const char* name;
    int idle;
    std::optional<long long> seconds;
    std::vector<std::pair<long long, LimitEvent>> steps;
  } cases[] = {
      {"default idle", 300, std::nullopt,
       {{270'000, LimitEvent::kIdleWarning}, {300'000, LimitEvent::kIdleEnd}}},
      {"short idle", 3, std::nullopt,
       {{2'000, LimitEvent::kIdleWarning}, {3'000, LimitEvent::kIdleEnd}}},
      {"one minute left", 0, 60,
       {{30'000, LimitEvent::kTimeWarning}, {60'000, LimitEvent::kTimeUp}}},
      {"an hour left", 0, 3600,
       {{3'540'000, LimitEvent::kTimeWarning}, {3'600'000, LimitEvent::kTimeUp}}},
      {"time runs out before the idle limit", 300, 60,
       {{30'000, LimitEvent::kTimeWarning}, {60'000, LimitEvent::kTimeUp}}},
      {"idle before the time", 60, 600,
       {{40'000, LimitEvent::kIdleWarning}, {60'000, LimitEvent::kIdleEnd}}},
      {"six seconds, as WWIV writes them", 300, 6,
       {{3'000, LimitEvent::kTimeWarning}, {6'000, LimitEvent::kTimeUp}}},
      {"no limits", 0, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    std::vector<Step> steps = EventsUntilEnd(StartVisitLimits(c.idle, c.seconds, kStart));
    ASSERT_EQ(steps.size(), c.steps.size()) << c.name;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].atMs, c.steps[i].first) << c.name << " step " << i;
      EXPECT_EQ(steps[i].event, c.steps[i].second) << c.name << " step " << i;
    }
  }
}

TEST(VisitLimits, AKeyStartsTheIdleCountAgainAndTakesTheWarningDown) {
  VisitLimits limits = StartVisitLimits(300, std::nullopt, kStart);
  EXPECT_EQ(MsUntilNextLimit(limits, kStart), 270'000);
  EXPECT_EQ(MsUntilNextLimit(limits, kStart + 280'000), 0);  // overdue: at once
  limits.idleWarned = true;
  EXPECT_TRUE(NoteKey(limits, kStart + 280'000));
  EXPECT_FALSE(limits.idleWarned);
  EXPECT_EQ(NextLimitEvent(limits).atMs, kStart + 280'000 + 270'000);
  EXPECT_FALSE(NoteKey(limits, kStart + 290'000));  // no warning was up
  EXPECT_EQ(MsUntilNextLimit(StartVisitLimits(0, std::nullopt, kStart), kStart), -1);
}

// What the watch does with each event the pump hands on: only an end ends the
// visit, a warning goes up, and a key takes down only the idle warning that
// is showing (and restarts the idle count whatever it takes down).
TEST(VisitLimits, EachEventGivesTheWatchOneAction) {
  struct Case {
    const char* name;
    bool idleWarned;
    LimitEvent due;
    bool key;
    WatchAction expected;
  };
  const Case cases[] = {
      {"nothing came", false, LimitEvent::kNone, false, WatchAction::kNone},
      {"the idle warning came", false, LimitEvent::kIdleWarning, false, WatchAction::kShowNotice},
      {"the time warning came", false, LimitEvent::kTimeWarning, false, WatchAction::kShowNotice},
      {"the idle end came", true, LimitEvent::kIdleEnd, false, WatchAction::kEndVisit},
      {"the time ran out", false, LimitEvent::kTimeUp, false, WatchAction::kEndVisit},
      {"a key, no warning showing", false, LimitEvent::kNone, true, WatchAction::kNone},
      {"a key under the idle warning", true, LimitEvent::kNone, true, WatchAction::kEraseNotice},
  };
  for (const Case& c : cases) {
    VisitLimits limits = StartVisitLimits(300, std::nullopt, kStart);
    limits.idleWarned = c.idleWarned;
    DueLimit due{c.due, c.due == LimitEvent::kNone ? "" : "words"};
    EXPECT_EQ(WatchActionFor(limits, due, c.key, kStart + 5'000), c.expected) << c.name;
    if (c.key) {
      EXPECT_EQ(limits.lastKeyMs, kStart + 5'000) << c.name;
      EXPECT_FALSE(limits.idleWarned) << c.name;
    }
  }
}

TEST(VisitLimits, WordsNameTheTimeTheyCount) {
  VisitLimits limits = StartVisitLimits(3, 60, kStart);
  EXPECT_EQ(LimitText(limits, LimitEvent::kIdleWarning),
            "Still there? Press a key within 1 second or the visit ends.");
  EXPECT_EQ(LimitText(limits, LimitEvent::kIdleEnd), "No key for 3 seconds: BACK TO DA BOARD");
  EXPECT_EQ(LimitText(limits, LimitEvent::kTimeWarning), "30 seconds of your time left.");
  EXPECT_EQ(LimitText(limits, LimitEvent::kTimeUp), "Your time is up: BACK TO DA BOARD");
}

TEST(Ansi, LastColorSequenceIsTheScreensColoursAfterTheBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"plain text", ""},
      {"\x1b[0;37;40mA\x1b[5;10H", "\x1b[0;37;40m"},
      {"\x1b[1;33;44mX\x1b[0;32;40mY", "\x1b[0;32;40m"},
      {"\x1b[0mZ", "\x1b[0m"},
      {"m\x1b[5;10Hm", ""},
      {"[1;33m", ""},
  };
  for (const auto& [bytes, colors] : cases) EXPECT_EQ(LastColorSequence(bytes), colors) << bytes;
}

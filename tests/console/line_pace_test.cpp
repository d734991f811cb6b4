// The caller's rate as drop files give it, and the sums that pace the
// animations on a line with a rate.
#include "door/console/line_pace.h"

#include <gtest/gtest.h>

#include <string>

#include "door/console/door32.h"
#include "door/console/door_sys.h"

namespace {

constexpr uint64_t kSecond = 1000000000;

}  // namespace

TEST(LineRate, FastUnlessAPlausibleRateIsGiven) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"9600", 9600},   {" 2400 ", 2400}, {"300", 300},  {"115200", 115200},
      {"115201", 0},    {"921600", 0},    {"0", 0},      {"", 0},
      {"-2400", 0},     {"38400 BAUD", 0}, {"fast", 0},  {"99999999999", 0},
  };
  for (auto [text, rate] : cases) EXPECT_EQ(LineRateFromText(text), rate) << '"' << text << '"';
}

TEST(LineRate, ReadFromDoor32Line3AndDoorSysLine2) {
  DropFileParse door32 = ParseDoor32("2\r\n5\r\n9600\r\nMy BBS\r\n1\r\nJane Caller\r\nJaneDoe\r\n");
  ASSERT_TRUE(door32.ok);
  EXPECT_EQ(door32.call.lineRate, 9600u);
  DropFileParse noRate = ParseDoor32("2\n5\n\nMy BBS\n1\nJane Caller\nJaneDoe\n");
  ASSERT_TRUE(noRate.ok);
  EXPECT_EQ(noRate.call.lineRate, 0u);

  std::string doorSys = "COM1:\r\n2400\r\n8\r\n1\r\n19200\r\nY\r\nN\r\nY\r\nY\r\nJane Caller\r\n";
  DropFileParse parse = ParseDoorSys(doorSys);
  ASSERT_TRUE(parse.ok);
  EXPECT_EQ(parse.call.lineRate, 2400u);
}

TEST(LinePace, TheQueueDrainsAtTheRate) {
  LinePace pace = PaceForRate(9600);  // 960 bytes a second
  ASSERT_TRUE(IsPaced(pace));
  NoteSent(pace, 960, 10 * kSecond);
  EXPECT_EQ(QueuedAt(pace, 10 * kSecond), 960u);
  EXPECT_EQ(QueuedAt(pace, 10 * kSecond + kSecond / 2), 480u);
  EXPECT_EQ(QueuedAt(pace, 11 * kSecond), 0u);
  EXPECT_EQ(QueuedAt(pace, 500 * kSecond), 0u);  // an idle line owes nothing
  // More written while some is still on its way adds to what is left.
  NoteSent(pace, 100, 10 * kSecond + kSecond / 2);
  EXPECT_EQ(QueuedAt(pace, 10 * kSecond + kSecond / 2), 580u);
  // Once drained, a new write starts from nothing, not from a debt.
  NoteSent(pace, 50, 100 * kSecond);
  EXPECT_EQ(QueuedAt(pace, 100 * kSecond), 50u);
}

TEST(LinePace, RoomIsAQuarterSecondOfTheLine) {
  LinePace pace = PaceForRate(2400);  // 240 bytes a second
  EXPECT_EQ(RoomBudget(pace), 60u);
  NoteSent(pace, 60, kSecond);
  EXPECT_TRUE(HasRoom(pace, kSecond));
  NoteSent(pace, 1, kSecond);
  EXPECT_FALSE(HasRoom(pace, kSecond));
  EXPECT_TRUE(HasRoom(pace, kSecond + kSecond / 100));  // 2.4 bytes later
}

TEST(LinePace, ALineThatTookItsBytesSoonerIsNotHeldBack) {
  LinePace pace = PaceForRate(9600);
  NoteSent(pace, 2000, kSecond);
  NoteMeasured(pace, 5000, kSecond);  // a count above the rate's changes nothing
  EXPECT_EQ(QueuedAt(pace, kSecond), 2000u);
  NoteMeasured(pace, 100, kSecond);  // the reader is faster than its rate
  EXPECT_EQ(QueuedAt(pace, kSecond), 100u);
  EXPECT_TRUE(HasRoom(pace, kSecond));
  EXPECT_EQ(QueuedAt(pace, kSecond + kSecond / 2), 0u);
}

TEST(LinePace, RoomIsAQuarterSecondWhateverIsQueued) {
  LinePace pace = PaceForRate(38400);  // 3840 bytes a second
  EXPECT_TRUE(FitsRoom(pace, 960));
  EXPECT_FALSE(FitsRoom(pace, 961));
  NoteSent(pace, 5000, kSecond);
  EXPECT_TRUE(FitsRoom(pace, 960));
  EXPECT_TRUE(FitsRoom(PaceForRate(0), 1 << 20));
}

TEST(LinePace, AFastLineIsNeverPaced) {
  for (uint32_t rate : {0u, LineRateFromText("230400")}) {
    LinePace pace = PaceForRate(rate);
    EXPECT_FALSE(IsPaced(pace));
    NoteSent(pace, 1 << 20, kSecond);
    EXPECT_TRUE(HasRoom(pace, kSecond));
  }
}

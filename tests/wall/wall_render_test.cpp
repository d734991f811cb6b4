// The wall's byte streams: liners with their colour codes, names coloured by
// letter case, the in-memory cut of long names, and the erase.
#include "door/wall/wall_render.h"

#include <gtest/gtest.h>

#include "door/console/ansi.h"

namespace {

const std::string kEsc = "\x1B";

struct WallRenderTest : ::testing::Test {
  LinerConfig config = ParseConfig(DefaultConfig());
  LinerWall wall;
};

TEST_F(WallRenderTest, LinerWithoutCodesInDefaultLayout) {
  wall.slots[0].text = MakeShortString("AB");
  std::vector<std::string> expected = {kEsc + "[1;31;40m" + kEsc + "[12;25HA",
                                       kEsc + "[1;31;40m" + kEsc + "[12;26HB"};
  EXPECT_EQ(LinerSends(config, wall), expected);
}

TEST_F(WallRenderTest, ColourCodesTakeNoCell) {
  config.startColor = 12;
  wall.slots[0].text = MakeShortString(
      "\xAF\xAF"
      "AB");
  std::vector<std::string> expected = {AnsiColor(14, 0) + AnsiGoto(25, 12) + "A",
                                       AnsiColor(14, 0) + AnsiGoto(26, 12) + "B"};
  EXPECT_EQ(LinerSends(config, wall), expected);
}

TEST_F(WallRenderTest, ColourStepsWrapAroundBlack) {
  struct Case {
    uint8_t start;
    std::string text;
    uint8_t colour;
  };
  const Case cases[] = {
      {15,
       "\xAF"
       "A",
       1},
      {1,
       "\xAE"
       "A",
       15},
      {14,
       "\xAF\xAF\xAF"
       "A",
       2},
      {2,
       "\xAE\xAE\xAE"
       "A",
       14},
      {7,
       "\xAF\xAE"
       "A",
       7},
  };
  for (const Case& c : cases) {
    config.startColor = c.start;
    wall.slots[0].text = MakeShortString(c.text);
    std::vector<std::string> sends = LinerSends(config, wall);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0], AnsiColor(c.colour, 0) + AnsiGoto(25, 12) + "A") << int(c.start);
  }
}

TEST_F(WallRenderTest, LinersGoOnTheirSlotsRowsAndOtherBytesAsTheyAre) {
  wall.slots[2].text = MakeShortString(std::string("\x1B\x07\xFF", 3));
  std::vector<std::string> sends = LinerSends(config, wall);
  ASSERT_EQ(sends.size(), 3u);
  EXPECT_EQ(sends[0], AnsiColor(12, 0) + AnsiGoto(25, 14) + "\x1B");
  EXPECT_EQ(sends[2], AnsiColor(12, 0) + AnsiGoto(27, 14) + "\xFF");
}

TEST_F(WallRenderTest, NamesAreColouredByAsciiCase) {
  config.nameUpperColor = 15;
  config.nameLowerColor = 7;
  wall.slots[0].author = MakeShortString("Bob_7\x8E");
  std::vector<std::string> expected = {
      AnsiColor(15, 0), AnsiGoto(2, 12) + "B", AnsiColor(7, 0), AnsiGoto(3, 12) + "o",
      AnsiColor(7, 0),  AnsiGoto(4, 12) + "b", AnsiColor(8, 0), AnsiGoto(5, 12) + "_",
      AnsiColor(8, 0),  AnsiGoto(6, 12) + "7", AnsiColor(8, 0), AnsiGoto(7, 12) + "\x8E",
  };
  EXPECT_EQ(NameSends(config, wall), expected);
}

TEST_F(WallRenderTest, LongNamesAreCutInTheWallItself) {
  config.maxNameLength = 20;
  std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  wall.slots[0].author = MakeShortString(thirty);
  wall.slots[15].author = MakeShortString(thirty);  // not shown with 10 liners
  TruncateShownNames(wall, config.linerCount, config.maxNameLength);
  EXPECT_EQ(wall.slots[0].author.text, thirty.substr(0, 20));
  EXPECT_EQ(wall.slots[15].author.text, thirty);
  EXPECT_EQ(NameSends(config, wall).size(), 40u);
}

TEST_F(WallRenderTest, EmptySlotsDrawNothingButAreErased) {
  EXPECT_TRUE(LinerSends(config, wall).empty());
  EXPECT_TRUE(NameSends(config, wall).empty());
  // Every cell of rows 12 to 21: columns 24 to 80 for the liners, then 1 to
  // 21 for the names.
  std::string erase;
  for (int row = 12; row <= 21; ++row)
    for (int col = 24; col <= 80; ++col) erase += AnsiGoto(Cell(col), Cell(row)) + " ";
  for (int row = 12; row <= 21; ++row)
    for (int col = 1; col <= 21; ++col) erase += AnsiGoto(Cell(col), Cell(row)) + " ";
  EXPECT_EQ(EraseFrame(config), erase);
}

TEST_F(WallRenderTest, OnlyShownSlotsAreDrawn) {
  for (LinerSlot& slot : wall.slots) slot = {MakeShortString("x"), MakeShortString("y")};
  config.linerCount = 3;
  EXPECT_EQ(LinerSends(config, wall).size(), 3u);
  EXPECT_EQ(NameSends(config, wall).size(), 6u);
  config.linerCount = 20;
  EXPECT_EQ(LinerSends(config, wall).size(), 20u);
}

// The frames are built straight into one string; what the caller gets must
// still be every send's bytes in order, with colour steps, long liners and
// names, bytes at the top of the code page and slots past the shown ones.
TEST_F(WallRenderTest, FramesHoldEverySendInOrder) {
  config.linerCount = 12;
  config.firstLinerRow = 2;
  config.firstNameRow = 2;
  for (std::size_t i = 0; i < wall.slots.size(); ++i) {
    std::string text(1, '\xAF');
    text.append(i % 5, '\xAE');
    text += "liner ";
    text += std::to_string(i);
    text += '\xFE';
    wall.slots[i] = {MakeShortString(text + std::string(50, 'x')),
                     MakeShortString("Name_" + std::to_string(i) + "\x8E")};
  }
  wall.slots[4] = {};
  auto joined = [](const std::vector<std::string>& sends) {
    std::string all;
    for (const std::string& send : sends) all += send;
    return all;
  };
  std::string names = joined(NameSends(config, wall));
  std::string liners = joined(LinerSends(config, wall));
  EXPECT_EQ(WallFrame(config, wall), names + liners);
  EXPECT_EQ(RedrawFrame(config, wall), EraseFrame(config) + liners + names);
  EXPECT_EQ(WallFrame(config, LinerWall{}), "");
}

}  // namespace

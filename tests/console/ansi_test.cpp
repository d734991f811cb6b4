// The sequences the door builds, byte for byte.
#include "door/console/ansi.h"

#include <gtest/gtest.h>

struct ColorCase {
  uint8_t fg, bg;
  const char* bytes;
};

TEST(AnsiColor, BuildsResetOrBoldThenForegroundAndBackground) {
  const ColorCase cases[] = {
      {12, 0, "\x1b[1;31;40m"}, {7, 0, "\x1b[0;37;40m"},  {0, 0, "\x1b[0;30;40m"},
      {15, 4, "\x1b[1;37;41m"}, {1, 7, "\x1b[0;34;47m"},  {8, 0, "\x1b[1;30;40m"},
      {14, 1, "\x1b[1;33;44m"}, {9, 2, "\x1b[1;34;42m"},  {6, 6, "\x1b[0;33;43m"},
      {3, 5, "\x1b[0;36;45m"},  {13, 3, "\x1b[1;35;46m"}, {10, 0, "\x1b[1;32;40m"},
  };
  for (const ColorCase& c : cases) {
    EXPECT_EQ(AnsiColor(c.fg, c.bg), c.bytes) << int(c.fg) << "/" << int(c.bg);
  }
}

TEST(AnsiGoto, CarriesTheRowFirst) {
  EXPECT_EQ(AnsiGoto(5, 23), "\x1b[23;5H");
  EXPECT_EQ(AnsiGoto(1, 1), "\x1b[1;1H");
  EXPECT_EQ(AnsiGoto(80, 25), "\x1b[25;80H");
  EXPECT_EQ(AnsiGoto(255, 0), "\x1b[0;255H");
}

TEST(ClearScreen, IsResetThenClear) {
  EXPECT_EQ(ClearScreenBytes(), "\x1b[0m\x1b[2J");
}

TEST(NumberText, PlainDecimal) {
  const std::pair<int32_t, const char*> cases[] = {{0, "0"},
                                                   {7, "7"},
                                                   {-1, "-1"},
                                                   {2147483647, "2147483647"},
                                                   {-2147483647 - 1, "-2147483648"},
                                                   {100, "100"}};
  for (auto [n, text] : cases) EXPECT_EQ(NumberText(n), text);
}

// The text screen's buffer and the bytes that mirror it on the terminal:
// colours, cursor moves, the console effect of control bytes, wrapping and
// scrolling, and the glyphs a UTF-8 terminal gets.
#include "portable/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TextScreen RawScreen() {
  TextScreen screen;
  screen.toUnicode = false;
  return screen;
}

struct ColorCase {
  uint8_t color;
  const char* bytes;
};

TEST(TextScreenColor, ForegroundMapsThePcPaletteToAnsi) {
  const ColorCase cases[] = {
      {0, "\x1b[0;30;40m"}, {1, "\x1b[0;34;40m"},  {2, "\x1b[0;32;40m"},  {3, "\x1b[0;36;40m"},
      {4, "\x1b[0;31;40m"}, {6, "\x1b[0;33;40m"},  {7, "\x1b[0;37;40m"},  {8, "\x1b[0;90;40m"},
      {9, "\x1b[0;94;40m"}, {12, "\x1b[0;91;40m"}, {14, "\x1b[0;93;40m"}, {15, "\x1b[0;97;40m"},
  };
  for (const ColorCase& c : cases) {
    TextScreen screen = RawScreen();
    EXPECT_EQ(ScreenSetForeground(screen, c.color), c.bytes) << int(c.color);
    EXPECT_EQ(screen.attr, c.color);
  }
}

TEST(TextScreenColor, ForegroundKeepsTheBackgroundFoundOnTheScreen) {
  TextScreen screen = RawScreen();
  screen.attr = 0x17;  // light grey on blue
  EXPECT_EQ(ScreenSetForeground(screen, 14), "\x1b[0;93;44m");
  EXPECT_EQ(screen.attr, 0x1E);
}

TEST(TextScreenColor, ResetGivesBackTheTerminalsOwnColours) {
  TextScreen screen = RawScreen();
  ScreenSetForeground(screen, 14);
  EXPECT_EQ(ScreenResetColor(screen), "\x1b[0m");
  EXPECT_EQ(screen.attr, kStartAttribute);
  EXPECT_EQ(ScreenClear(screen), "\x1b[0m\x1b[2J\x1b[H");
}

TEST(TextScreenClear, FillsWithTheCurrentColourAndHomesTheCursor) {
  TextScreen screen = RawScreen();
  ScreenGoto(screen, 40, 10);
  ScreenWriteText(screen, "x");
  ScreenSetForeground(screen, 9);
  EXPECT_EQ(ScreenClear(screen), "\x1b[0;94;40m\x1b[2J\x1b[H");
  EXPECT_EQ(screen.col, 1);
  EXPECT_EQ(screen.row, 1);
  for (const TextCell& cell : screen.cells) {
    ASSERT_EQ(cell.ch, ' ');
    ASSERT_EQ(cell.attr, 0x09);
  }
}

TEST(TextScreenGoto, MovesOnScreenAndIgnoresPositionsOffIt) {
  TextScreen screen = RawScreen();
  EXPECT_EQ(ScreenGoto(screen, 30, 1), "\x1b[1;30H");
  EXPECT_EQ(ScreenGoto(screen, 80, 25), "\x1b[25;80H");
  for (auto [col, row] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
    EXPECT_EQ(ScreenGoto(screen, col, row), "") << col << "," << row;
    EXPECT_EQ(screen.col, 80);
    EXPECT_EQ(screen.row, 25);
  }
}

TEST(TextScreenWrite, PutsCharactersInTheCurrentColourAndWrapsAtColumn80) {
  TextScreen screen = RawScreen();
  ScreenGoto(screen, 79, 3);
  ScreenSetForeground(screen, 9);
  EXPECT_EQ(ScreenWriteText(screen, "ABC"), "AB\x1b[4;1HC");
  EXPECT_EQ(CellAt(screen, 79, 3).ch, 'A');
  EXPECT_EQ(CellAt(screen, 80, 3).ch, 'B');
  EXPECT_EQ(CellAt(screen, 1, 4).ch, 'C');
  EXPECT_EQ(CellAt(screen, 1, 4).attr, 0x09);
  EXPECT_EQ(screen.col, 2);
  EXPECT_EQ(screen.row, 4);
}

struct ControlCase {
  const char* name;
  std::string text;
  const char* bytes;
  int col;
  int row;
};

TEST(TextScreenWrite, ControlBytesHaveTheirConsoleEffect) {
  const ControlCase cases[] = {
      {"bell", "\a", "\a", 10, 5},
      {"backspace", "\b", "\x1b[5;9H", 9, 5},
      {"line feed", "\n", "\x1b[6;10H", 10, 6},
      {"carriage return", "\r", "\x1b[5;1H", 1, 5},
      {"line end", "\r\n", "\x1b[5;1H\x1b[6;1H", 1, 6},
  };
  for (const ControlCase& c : cases) {
    TextScreen screen = RawScreen();
    ScreenGoto(screen, 10, 5);
    const auto before = screen.cells;
    EXPECT_EQ(ScreenWriteText(screen, c.text), c.bytes) << c.name;
    EXPECT_EQ(screen.col, c.col) << c.name;
    EXPECT_EQ(screen.row, c.row) << c.name;
    EXPECT_EQ(screen.cells == before, true) << c.name << " changed a cell";
  }
}

TEST(TextScreenWrite, BackspaceStopsAtColumn1) {
  TextScreen screen = RawScreen();
  ScreenGoto(screen, 1, 7);
  ScreenWriteText(screen, "\b");
  EXPECT_EQ(screen.col, 1);
}

TEST(TextScreenWrite, LineFeedOnTheLastRowScrollsTheScreenUp) {
  TextScreen screen = RawScreen();
  ScreenGoto(screen, 1, 2);
  ScreenWriteText(screen, "top");
  ScreenGoto(screen, 1, 25);
  ScreenWriteText(screen, "bottom");
  const std::string bytes = ScreenWriteText(screen, "\n");
  EXPECT_EQ(RowText(screen, 1).substr(0, 3), "top");
  EXPECT_EQ(RowText(screen, 24).substr(0, 6), "bottom");
  EXPECT_EQ(RowText(screen, 25), std::string(80, ' '));
  EXPECT_EQ(screen.col, 7);
  EXPECT_EQ(screen.row, 25);
  // The whole screen is drawn again, ending with the cursor put back.
  EXPECT_NE(bytes.find("\x1b[1;1H"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("\x1b[25;7H\x1b[0m"));
}

TEST(TextScreenWrite, RowsTheTerminalLacksAreKeptButNotDrawn) {
  TextScreen screen = RawScreen();
  screen.visibleRows = 24;
  EXPECT_EQ(ScreenGoto(screen, 1, 25), "");
  EXPECT_EQ(ScreenWriteText(screen, "hidden"), "");
  EXPECT_EQ(RowText(screen, 25).substr(0, 6), "hidden");
}

TEST(TextScreenWrite, Utf8TerminalsGetGlyphsOthersGetCp437WithoutControls) {
  TextScreen unicode;
  unicode.toUnicode = true;
  EXPECT_EQ(ScreenWriteText(unicode, "\xFA\xC4\xFE"), "\u00B7\u2500\u25A0");
  TextScreen raw = RawScreen();
  EXPECT_EQ(ScreenWriteText(raw, "\xFA\x01\x1b"), "\xFA??");
  EXPECT_EQ(CellAt(raw, 2, 1).ch, 0x01);
  EXPECT_EQ(CellAt(raw, 3, 1).ch, 0x1b);
}

TEST(TextScreenClearToEol, BlanksFromTheCursorInTheCurrentColour) {
  TextScreen screen = RawScreen();
  ScreenWriteText(screen, std::string(81, 'x'));
  ScreenGoto(screen, 30, 1);
  ScreenSetForeground(screen, 14);
  EXPECT_EQ(ScreenClearToEol(screen), "\x1b[K");
  EXPECT_EQ(RowText(screen, 1), std::string(29, 'x') + std::string(51, ' '));
  EXPECT_EQ(CellAt(screen, 29, 1).attr, kStartAttribute);
  EXPECT_EQ(CellAt(screen, 30, 1).attr, 0x0E);
  EXPECT_EQ(CellAt(screen, 80, 1).attr, 0x0E);
  EXPECT_EQ(CellAt(screen, 1, 2).ch, 'x');  // the next row is untouched
}

TEST(TextScreenCopyIn, DrawsRowsChangingColourOnlyWhereItChangesAndKeepsTheCursor) {
  TextScreen screen = RawScreen();
  ScreenGoto(screen, 12, 7);
  ScreenSetForeground(screen, 9);
  std::vector<TextCell> picture(2 * kScreenCols, TextCell{'a', 0x08});
  for (int i = 40; i < 80; ++i) picture[i] = TextCell{'b', 0x04};
  const std::string bytes = ScreenCopyIn(screen, picture);
  const std::string row1 =
      "\x1b[1;1H\x1b[0;90;40m" + std::string(40, 'a') + "\x1b[0;31;40m" + std::string(40, 'b');
  const std::string row2 = "\x1b[2;1H\x1b[0;90;40m" + std::string(80, 'a');
  EXPECT_EQ(bytes, row1 + row2 + "\x1b[7;12H\x1b[0;94;40m");
  EXPECT_EQ(screen.col, 12);
  EXPECT_EQ(screen.row, 7);
  EXPECT_EQ(CellAt(screen, 41, 1).attr, 0x04);
  EXPECT_EQ(CellAt(screen, 1, 3).ch, ' ');
}

TEST(TextScreenSize, FormNeeds80By24) {
  EXPECT_TRUE(TerminalFitsForm({80, 24}));
  EXPECT_TRUE(TerminalFitsForm({132, 60}));
  EXPECT_FALSE(TerminalFitsForm({79, 25}));
  EXPECT_FALSE(TerminalFitsForm({80, 23}));
  EXPECT_FALSE(TerminalFitsForm({70, 20}));
}

}  // namespace

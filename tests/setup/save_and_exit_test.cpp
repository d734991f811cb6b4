// The exit dialogue's screen: the question on a blanked top line in yellow,
// which keys mean "save", and the closing line on a cleared screen.
#include "setup/save_and_exit.h"

#include <gtest/gtest.h>

#include "setup/setup_screen.h"

namespace {

TEST(SetupSaveAndExit, QuestionStandsAloneOnTheTopLineInYellow) {
  TextScreen screen;
  screen.toUnicode = false;
  ScreenCopyIn(screen, SetupScreen);
  ScreenSetForeground(screen, 9);
  EXPECT_EQ(SaveQuestionBytes(screen), "\x1b[1;1H\x1b[K\x1b[1;30H\x1b[0;93;40mSAVE CHANGES? (y/N)");
  EXPECT_EQ(RowText(screen, 1),
            std::string(29, ' ') + "SAVE CHANGES? (y/N)" + std::string(32, ' '));
  EXPECT_EQ(CellAt(screen, 30, 1).attr, 0x0E);
  EXPECT_EQ(CellAt(screen, 1, 2).ch, 'O');  // the picture's second row stays
}

TEST(SetupSaveAndExit, OnlyYSaves) {
  for (uint8_t key : {'Y', 'y'}) EXPECT_TRUE(IsSaveAnswer(key));
  for (uint8_t key : {'N', 'n', '\r', '\x1b', '\0', ' ', 'j'}) EXPECT_FALSE(IsSaveAnswer(key));
}

TEST(SetupSaveAndExit, ClosingLineOnACleanScreenInTheTerminalsColours) {
  TextScreen screen;
  screen.toUnicode = false;
  ScreenCopyIn(screen, SetupScreen);
  ScreenSetForeground(screen, 14);
  EXPECT_EQ(ClosingBytes(screen),
            "\x1b[0m\x1b[0m\x1b[2J\x1b[HGLOBiX LiNER CONFiGURATiON VERSiON 1.0\x1b[1;1H\x1b[2;1H");
  EXPECT_EQ(RowText(screen, 1).substr(0, 39), "GLOBiX LiNER CONFiGURATiON VERSiON 1.0 ");
  EXPECT_EQ(RowText(screen, 5), std::string(80, ' '));
  EXPECT_EQ(screen.row, 2);
  EXPECT_EQ(screen.col, 1);
}

}  // namespace

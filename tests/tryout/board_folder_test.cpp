// Laying out the try-out board: what a new board gets, that a sysop's own
// files in it are never replaced, and that a missing screen is told.
#include "tryout/board_folder.h"

#include <gtest/gtest.h>

#include "tests/support/board_files.h"

namespace {

const std::string kScreen = "\x1b[2JOUR SCREEN\r\n";

std::string ScreenFile() {
  std::string path = MakeTempFolder("tryout-screen") + "/LINESCRN.ANS";
  WriteFileBytes(path, kScreen);
  return path;
}

}  // namespace

TEST(TryoutBoard, ANewBoardGetsTheDefaultsTheScreenAndAFewLiners) {
  std::string board = MakeTempFolder("tryout-board") + "/board";
  ASSERT_EQ(PrepareBoard(board, ScreenFile()), "");
  ConfigRecord defaults = DefaultConfig();
  EXPECT_EQ(ReadFileBytes(board + "/VLTLINER.CFG"),
            std::string(defaults.bytes.begin(), defaults.bytes.end()));
  EXPECT_EQ(ReadFileBytes(board + "/LINESCRN.ANS"), kScreen);
  std::string wall = ReadFileBytes(board + "/LINEDATA.DAT");
  ASSERT_EQ(wall.size(), 10240u);
  EXPECT_EQ(wall.substr(0, 32),
            "\x1F"
            "board's up again after the move");
  EXPECT_NE(wall[9 * 512], '\0') << "the tenth shown slot holds a liner";
  EXPECT_TRUE(FileExists(RaFolder(board)));
}

// In any letter case: the door finds a lower-case file too, so a demo file
// written beside it would be the one the door took.
TEST(TryoutBoard, TheSysopsOwnFilesAreKept) {
  for (bool lowerCase : {false, true}) {
    std::string board = MakeTempFolder("tryout-own");
    const std::string config(6400, 'c'), screen = "mine", wall = WallBytes({{"my liner", "me"}});
    const std::string names[] = {"VLTLINER.CFG", "LINESCRN.ANS", "LINEDATA.DAT"};
    const std::string given[] = {"vltliner.cfg", "linescrn.ans", "linedata.dat"};
    const std::string* written = lowerCase ? given : names;
    WriteFileBytes(board + "/" + written[0], config);
    WriteFileBytes(board + "/" + written[1], screen);
    WriteFileBytes(board + "/" + written[2], wall);
    ASSERT_EQ(PrepareBoard(board, ScreenFile()), "");
    EXPECT_EQ(ReadFileBytes(board + "/" + written[0]), config) << lowerCase;
    EXPECT_EQ(ReadFileBytes(board + "/" + written[1]), screen) << lowerCase;
    EXPECT_EQ(ReadFileBytes(board + "/" + written[2]), wall) << lowerCase;
    if (lowerCase) {
      for (const std::string& name : names) EXPECT_FALSE(FileExists(board + "/" + name)) << name;
    }
  }
}

TEST(TryoutBoard, WhatCannotBeLaidOutIsTold) {
  std::string board = MakeTempFolder("tryout-bad");
  EXPECT_NE(PrepareBoard(board + "/no/such", ScreenFile()).find("cannot create the folder"),
            std::string::npos);
  EXPECT_NE(PrepareBoard(board, "").find("LINESCRN.ANS was not found"), std::string::npos);
  EXPECT_NE(PrepareBoard(board, board + "/nothing.ans").find("cannot read"), std::string::npos);
}

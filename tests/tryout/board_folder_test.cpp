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

TEST(TryoutBoard, TheSysopsOwnFilesAreKept) {
  std::string board = MakeTempFolder("tryout-own");
  const std::string config(6400, 'c'), screen = "mine", wall = WallBytes({{"my liner", "me"}});
  WriteFileBytes(board + "/VLTLINER.CFG", config);
  WriteFileBytes(board + "/LINESCRN.ANS", screen);
  WriteFileBytes(board + "/LINEDATA.DAT", wall);
  ASSERT_EQ(PrepareBoard(board, ScreenFile()), "");
  EXPECT_EQ(ReadFileBytes(board + "/VLTLINER.CFG"), config);
  EXPECT_EQ(ReadFileBytes(board + "/LINESCRN.ANS"), screen);
  EXPECT_EQ(ReadFileBytes(board + "/LINEDATA.DAT"), wall);
}

TEST(TryoutBoard, WhatCannotBeLaidOutIsTold) {
  std::string board = MakeTempFolder("tryout-bad");
  EXPECT_NE(PrepareBoard(board + "/no/such", ScreenFile()).find("cannot create the folder"),
            std::string::npos);
  EXPECT_NE(PrepareBoard(board, "").find("LINESCRN.ANS was not found"), std::string::npos);
  EXPECT_NE(PrepareBoard(board, board + "/nothing.ans").find("cannot read"), std::string::npos);
}

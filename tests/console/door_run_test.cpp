// The built door started as a host starts it: every early exit with its exact
// words and exit code, and whole calls over a socket pair, local and remote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

const std::string kClosing = "\x1b[0m\x1b[2J\x1b[HGLOBiX LiNER VERSiON 1.0 - BACK TO DA BOARD\r\n";

using Board = TestBoard;

Board MakeBoard(uint16_t baud) {
  return MakeTestBoard("run", baud, "\x1b[2JWALL\r\n", WallBytes({}));
}

DoorLaunch LaunchFor(const Board& board) {
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}};
  return launch;
}

struct Ended {
  int code;
  std::string console;
  std::string errors;
  std::string line;
};

Ended RunToEnd(const DoorLaunch& launch, const std::string& lineKeys = "",
               const std::string& localKeys = "") {
  DoorProcess door = LaunchDoor(launch);
  SendToLine(door, lineKeys);
  SendToKeyboard(door, localKeys);
  int code = WaitForExit(door, 10000);
  Ended ended{code, door.consoleSeen, door.errorsSeen, door.lineSeen};
  Dispose(door);
  return ended;
}

// Picks "BACK TO DA BOARD" at the menu and answers the credits.
const std::string kLeaveKeys = " \rx";

}  // namespace

// The start's failures, early exits and I/O error reports have their table in
// start_failure_test.cpp.
TEST(DoorRun, HelpAndVersionAnswerBeforeTheBoardIsLookedAt) {
  const std::pair<const char*, const char*> cases[] = {
      {"--help", "usage: veltrin [OPTIONS] PORT|DROPFILE|FOLDER\n"},
      {"--version", "veltrin "},
  };
  for (auto [option, starts] : cases) {
    Board board = MakeBoard(38400);
    unlink((board.folder + "/VLTLINER.CFG").c_str());
    DoorLaunch launch = LaunchFor(board);
    launch.args = {option, "3"};
    Ended ended = RunToEnd(launch);
    EXPECT_EQ(ended.code, 0) << option;
    EXPECT_TRUE(ended.console.starts_with(starts)) << option << ended.console;
    EXPECT_EQ(ended.line, "") << option;
  }
}

// Hosts write RA with or without a closing separator, '/' or DOS's '\'.
TEST(DoorRun, RaWithOrWithoutClosingSlashFindsTheDropFiles) {
  for (const char* suffix : {"", "/", "\\"}) {
    Board board = MakeBoard(38400);
    DoorLaunch launch = LaunchFor(board);
    launch.env = {{"RA", board.ra + suffix}};
    Ended ended = RunToEnd(launch, kLeaveKeys);
    EXPECT_EQ(ended.code, 0) << suffix << ended.console;
    EXPECT_TRUE(ended.console.ends_with(kClosing)) << suffix;
  }
}

// A host folder deep enough that its path passes 300 characters: a path kept
// in a 255-character field would lose the drop file's name.
TEST(DoorRun, DropFilesInAFolderPathOver300CharactersAreFound) {
  struct Case {
    const char* name;
    bool door32;  // DOOR32.SYS named by its folder; else RA and the port number
  };
  for (Case c : {Case{"RA", false}, Case{"DOOR32.SYS folder", true}}) {
    Board board = MakeBoard(38400);
    std::string deep = board.folder;
    while (deep.size() <= 300) {
      deep += "/host-folder-" + std::to_string(deep.size());
      ASSERT_EQ(mkdir(deep.c_str(), 0755), 0) << deep;
    }
    DoorLaunch launch = LaunchFor(board);
    if (c.door32) {
      WriteFileBytes(deep + "/DOOR32.SYS",
                     "2\r\n3\r\n38400\r\nTest BBS\r\n1\r\nJane Caller\r\nJaneDoe\r\n");
      launch.args = {deep};
    } else {
      for (const char* name : {"/EXITINFO.BBS", "/USERON.BBS"}) {
        ASSERT_EQ(rename((board.ra + name).c_str(), (deep + name).c_str()), 0);
      }
      launch.env = {{"RA", deep}};
    }
    Ended ended = RunToEnd(launch, kLeaveKeys);
    EXPECT_EQ(ended.code, 0) << c.name << ended.console;
    EXPECT_TRUE(ended.line.ends_with(kClosing)) << c.name;
  }
}

TEST(DoorRun, DropFileNamesInLowerCaseAreFound) {
  Board board = MakeBoard(38400);
  rename((board.ra + "/EXITINFO.BBS").c_str(), (board.ra + "/exitinfo.bbs").c_str());
  rename((board.ra + "/USERON.BBS").c_str(), (board.ra + "/useron.bbs").c_str());
  Ended ended = RunToEnd(LaunchFor(board), kLeaveKeys);
  EXPECT_EQ(ended.code, 0) << ended.console;
}

TEST(DoorRun, LocalCallSendsNothingOnTheLine) {
  Board board = MakeBoard(0);
  Ended ended = RunToEnd(LaunchFor(board), "", kLeaveKeys);
  EXPECT_EQ(ended.code, 0) << ended.console;
  EXPECT_TRUE(ended.console.ends_with(kClosing));
  EXPECT_EQ(ended.line, "");
}

TEST(DoorRun, RemoteCallSendsTheSameBytesToBoth) {
  Board board = MakeBoard(38400);
  Ended ended = RunToEnd(LaunchFor(board), kLeaveKeys);
  EXPECT_EQ(ended.code, 0) << ended.console;
  EXPECT_TRUE(ended.line.ends_with(kClosing));
  EXPECT_EQ(ended.line, ended.console);
}

TEST(DoorRun, CallerAlreadyGoneEndsAtTheFirstOutput) {
  Board board = MakeBoard(38400);
  DoorLaunch launch = LaunchFor(board);
  launch.callerGone = true;
  DoorProcess door = LaunchDoor(launch);
  int code = WaitForExit(door, 10000);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(door.consoleSeen, "\x1b[0m\x1b[2J\xFE BUMMER! User hanged up on ya \x07\r\n");
  Dispose(door);
}

TEST(DoorRun, StandardStreamsAsTheLineGetOneCopyAndMessagesOnStandardError) {
  Board board = MakeBoard(38400);
  DoorLaunch launch = LaunchFor(board);
  launch.line = TestLine::None;
  launch.args = {"0"};
  Ended ended = RunToEnd(launch, "", kLeaveKeys);
  EXPECT_EQ(ended.code, 0) << ended.errors;
  EXPECT_TRUE(ended.console.ends_with(kClosing));
  EXPECT_EQ(ended.console.find(kClosing), ended.console.size() - kClosing.size());
  EXPECT_EQ(ended.errors, "");

  unlink((board.folder + "/VLTLINER.CFG").c_str());
  ended = RunToEnd(launch, "", kLeaveKeys);
  EXPECT_EQ(ended.code, 1);
  // The caller is told in one plain line; the sysop's words stay apart.
  EXPECT_EQ(ended.console,
            "\x1b[0m\r\nSorry, this door cannot run right now. The sysop has been told.\r\n");
  EXPECT_EQ(ended.errors,
            "\xFE Error while reading VLTLINER.CFG, start VLTSETUP.EXE, Halting\x07\r\n"
            "  tried " + board.folder + "/VLTLINER.CFG: No such file or directory\r\n");
}

// With the standard streams as the line, the console's own copy is the
// caller's: once the host hangs up, nothing more goes out on it, and the
// hang-up's clear screen and message go to standard error with the other
// words meant for the sysop alone.
TEST(DoorRun, HangUpOnStandardStreamsSendsNothingMoreOnTheLine) {
  Board board = MakeBoard(38400);
  DoorLaunch launch = LaunchFor(board);
  launch.line = TestLine::None;
  launch.args = {"0"};
  DoorProcess door = LaunchDoor(launch);
  // The highlighted item is the last thing the menu draws.
  ASSERT_TRUE(WaitForConsole(door, "\x1b[1;37;41m\x1b[23;25HADD A LiNER", 10000));
  std::size_t drawn = door.consoleSeen.size();
  kill(door.pid, SIGHUP);
  EXPECT_EQ(WaitForExit(door, 10000), 0);
  EXPECT_EQ(door.consoleSeen.substr(drawn), "");
  EXPECT_EQ(door.errorsSeen, "\x1b[0m\x1b[2J\xFE BUMMER! User hanged up on ya \x07\r\n");
  Dispose(door);
}

// A host may start the door with its output or its messages closed. The
// door's own files must not take those numbers: the screen or the hang-up
// message would be written into the configuration or the wall.
TEST(DoorRun, ClosedStandardStreamsNeverReceiveTheDoorsFiles) {
  struct Case {
    const char* name;
    TestLine line;
    std::string port;
    int closed;
  };
  const Case cases[] = {
      {"socket host, output closed", TestLine::UnixSocket, "3", 1},
      {"socket host, messages closed", TestLine::UnixSocket, "3", 2},
      {"stdio host, messages closed", TestLine::None, "0", 2},
  };
  for (const Case& c : cases) {
    Board board = MakeBoard(38400);
    const std::string config = ReadFileBytes(board.folder + "/VLTLINER.CFG");
    const std::string wall = ReadFileBytes(board.wallPath());
    DoorLaunch launch = LaunchFor(board);
    launch.line = c.line;
    launch.args = {c.port};
    launch.closedStreams = {c.closed};
    DoorProcess door = LaunchDoor(launch);
    // The menu is drawn once the screen has gone out; then the caller hangs up.
    std::string& caller = c.line == TestLine::None ? door.consoleSeen : door.lineSeen;
    const std::string menu = "\x1b[1;37;41m\x1b[23;25HADD A LiNER";
    for (int i = 0; i < 100 && caller.find(menu) == std::string::npos; ++i) Pump(door, 100);
    EXPECT_NE(caller.find(menu), std::string::npos) << c.name;
    if (c.line == TestLine::None) {
      CloseKeyboard(door);
    } else {
      HangUpLine(door);
    }
    EXPECT_EQ(WaitForExit(door, 10000), 0) << c.name;
    Dispose(door);
    EXPECT_TRUE(ReadFileBytes(board.folder + "/VLTLINER.CFG") == config) << c.name;
    EXPECT_TRUE(ReadFileBytes(board.wallPath()) == wall) << c.name;
  }
}

// A local call on the standard streams has no caller on them: once the call
// file says the call is local, the sysop's words go to the console itself.
TEST(DoorRun, LocalCallOnStandardStreamsReportsOnTheConsole) {
  Board board = MakeBoard(0);
  unlink((board.ra + "/USERON.BBS").c_str());
  DoorLaunch launch = LaunchFor(board);
  launch.line = TestLine::None;
  launch.args = {"0"};
  Ended ended = RunToEnd(launch);
  EXPECT_EQ(ended.code, 2);
  EXPECT_EQ(ended.console, "\xFE USERON.BBS: No such file or directory\r\n  tried " + board.ra +
                               "/USERON.BBS\r\n");
  EXPECT_EQ(ended.errors, "");
}

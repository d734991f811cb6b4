// The built door with a short idle limit or a few seconds left: the warning on
// the caller's screen, a key that takes it down and starts the count again,
// and the end that saves nothing and exits 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr int kWaitMs = 20000;
const std::string kMenuDrawn = "\x1b[1;37;41m\x1b[23;25HADD A LiNER";
const std::string kIdleWarning = "Still there? Press a key within 1 second or the visit ends.";
const std::string kIdleEnd = "\x1b[0m\x1b[2J\x1b[HNo key for 2 seconds: BACK TO DA BOARD\r\n";

TestBoard MakeBoard() {
  return MakeTestBoard("limits", 38400, "\x1b[2JWALL\r\n", WallBytes({{"old liner", "someone"}}));
}

DoorLaunch LaunchFor(const TestBoard& board, std::vector<std::string> args) {
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}};
  launch.args = std::move(args);
  return launch;
}

}  // namespace

TEST(VisitLimitsRun, IdleCallerIsWarnedAKeyResetsAndTheEndSavesNothing) {
  TestBoard board = MakeBoard();
  const std::string wall = ReadFileBytes(board.wallPath());
  DoorProcess door = LaunchDoor(LaunchFor(board, {"--idle", "2", "3"}));
  ASSERT_TRUE(WaitForLine(door, kMenuDrawn, kWaitMs));
  ASSERT_TRUE(WaitForLine(door, kIdleWarning, kWaitMs)) << door.lineSeen;
  // The warning sits on the bottom row and leaves the cursor and colours as
  // they were.
  EXPECT_NE(door.lineSeen.find("\x1b[s\x1b[25;1H\x1b[1;37;41m" + kIdleWarning +
                               "\x1b[u\x1b[1;37;41m"),
            std::string::npos)
      << door.lineSeen.substr(door.lineSeen.find(kMenuDrawn));
  std::size_t warned = door.lineSeen.size();
  SendToLine(door, "\r");  // ADD A LiNER: a key, and the editor opens
  ASSERT_TRUE(WaitForLine(door, "\x1b[25;1H\x1b[0;30;40m" + std::string(kIdleWarning.size(), ' '),
                          kWaitMs, warned));
  SendToLine(door, "hello");
  ASSERT_TRUE(WaitForLine(door, "hello", kWaitMs, warned));
  std::size_t typed = door.lineSeen.size();
  ASSERT_TRUE(WaitForLine(door, kIdleWarning, kWaitMs, typed));
  EXPECT_EQ(WaitForExit(door, kWaitMs), 0);
  EXPECT_TRUE(door.lineSeen.ends_with(kIdleEnd)) << door.lineSeen.substr(typed);
  EXPECT_NE(door.consoleSeen.find("\xFE Caller idle too long, visit ended, nothing saved\r\n"),
            std::string::npos);
  EXPECT_TRUE(ReadFileBytes(board.wallPath()) == wall);
  Dispose(door);
}

// WWIV writes the time left in seconds: 2 there is a visit of two seconds,
// warned half way, not one of two minutes.
TEST(VisitLimitsRun, WwivsTimeLeftIsSeconds) {
  TestBoard board = MakeBoard();
  WriteFileBytes(board.folder + "/door32.sys",
                 "0\r\n3\r\n38400\r\nWWIV 5.9.0.3985\r\n1\r\nJane Caller\r\nJaneDoe\r\n10\r\n2\r\n"
                 "1\r\n1\r\n");
  DoorLaunch launch = LaunchFor(board, {"--idle", "0", "door32.sys"});
  launch.line = TestLine::Tcp;
  DoorProcess door = LaunchDoor(launch);
  ASSERT_TRUE(WaitForLine(door, kMenuDrawn, kWaitMs));
  ASSERT_TRUE(WaitForLine(door, "1 second of your time left.", kWaitMs)) << door.lineSeen;
  EXPECT_EQ(WaitForExit(door, kWaitMs), 0);
  EXPECT_TRUE(door.lineSeen.ends_with("\x1b[0m\x1b[2J\x1b[HYour time is up: BACK TO DA BOARD\r\n"));
  Dispose(door);
}

// The goodbye is the caller's last screen: it stays up (the door still
// running, nothing more sent) for about two seconds, so the host's redraw does
// not wipe it at once; a key ends that wait sooner.
TEST(VisitLimitsRun, GoodbyeStaysUpUntilAKeyOrAboutTwoSeconds) {
  const std::string goodbye = "No key for 1 second: BACK TO DA BOARD\r\n";
  for (bool keyAfter : {false, true}) {
    TestBoard board = MakeBoard();
    DoorProcess door = LaunchDoor(LaunchFor(board, {"--idle", "1", "3"}));
    ASSERT_TRUE(WaitForLine(door, goodbye, kWaitMs)) << door.lineSeen;
    auto sent = std::chrono::steady_clock::now();
    std::size_t seen = door.lineSeen.size();
    if (keyAfter) {
      SendToLine(door, " ");
      EXPECT_EQ(WaitForExit(door, kWaitMs), 0);
      // Generous: the wait it cuts short is two seconds.
      EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(1500));
    } else {
      while (std::chrono::steady_clock::now() - sent < std::chrono::milliseconds(1500)) Pump(door, 50);
      int status = 0;
      EXPECT_EQ(waitpid(door.pid, &status, WNOHANG), 0) << "ended before 1.5 s";
      EXPECT_EQ(WaitForExit(door, kWaitMs), 0);
    }
    EXPECT_EQ(door.lineSeen.size(), seen) << "nothing after the goodbye";
    Dispose(door);
  }
}

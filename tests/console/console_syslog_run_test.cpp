// The built door's messages for the sysop where no console would show them:
// sent to the system log, as strace sees the door send them, on a stdio
// host's pty and as a service with no standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"
#include "tests/support/pty_process.h"

namespace {

constexpr uint16_t kRemote = 38400;
constexpr int kTimeoutMs = 15000;

// The door run under strace, its connects made to succeed (this machine may
// have no system log listening): what it sent to the log is in the trace.
const char* kStrace = "/usr/bin/strace";

std::vector<std::string> Traced(const std::string& trace, std::vector<std::string> args) {
  std::vector<std::string> traced = {"-f", "-qq", "-o", trace, "-s", "400", "-e",
                                     "trace=connect,sendto", "-e", "inject=connect:retval=0",
                                     VELTRIN_PATH};
  traced.insert(traced.end(), args.begin(), args.end());
  return traced;
}

// The lines of the trace that sent a message to the system log as "veltrin".
std::string LogSends(const std::string& trace) {
  std::string text = ReadFileBytes(trace);
  std::string sends;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = text.substr(at, end - at);
    if (line.find("sendto(") != std::string::npos && line.find("veltrin[") != std::string::npos) {
      sends += line + "\n";
    }
  }
  return sends;
}

TEST(ConsoleStreamsRun, MessagesNoConsoleShowsReachTheSystemLog) {
  struct stat st {};
  if (stat(kStrace, &st) != 0) GTEST_SKIP() << "no strace";
  const std::string told = "Sorry, this door cannot run right now.";
  const std::string message = "Error while reading LINESCRN.ANS";
  // A stdio host's pty: standard error is the caller's line.
  {
    TestBoard board = MakeTestBoard("syslog-pty", kRemote, "WALL\r\n", WallBytes({}));
    WriteFileBytes(board.folder + "/DOOR32.SYS",
                   "0\r\n0\r\n38400\r\nTest BBS\r\n1\r\nJane Caller\r\nJaneDoe\r\n10\r\n"
                   "546\r\n1\r\n1\r\n");
    unlink((board.folder + "/LINESCRN.ANS").c_str());
    PtyLaunch launch;
    launch.program = kStrace;
    launch.args = Traced(board.folder + "/trace", {"DOOR32.SYS"});
    launch.workFolder = board.folder;
    launch.env = {{"PATH", "/usr/bin:/bin"}, {"TERM", "ansi"}};
    PtyProcess pty = StartInPty(launch);
    EXPECT_TRUE(WaitForOutput(pty, told, kTimeoutMs)) << pty.output;
    TypeKeys(pty, "x");
    EXPECT_EQ(WaitForExit(pty, kTimeoutMs), 1);
    EXPECT_EQ(pty.output.find(message), std::string::npos);
    std::string sends = LogSends(board.folder + "/trace");
    EXPECT_NE(sends.find(message), std::string::npos) << ReadFileBytes(board.folder + "/trace");
    StopPty(pty);
  }
  // A service: output on /dev/null, standard error closed; and, for want of
  // the system log, a console that shows them.
  for (bool console : {false, true}) {
    TestBoard board = MakeTestBoard("syslog-service", kRemote, "WALL\r\n", WallBytes({}));
    unlink((board.folder + "/LINESCRN.ANS").c_str());
    DoorLaunch launch;
    launch.program = kStrace;
    launch.args = Traced(board.folder + "/trace", {"3"});
    launch.workFolder = board.folder;
    launch.env = {{"RA", board.ra}};
    if (!console) {
      launch.output = TestOutput::DevNull;
      launch.closedStreams = {2};
    }
    DoorProcess door = LaunchDoor(launch);
    EXPECT_TRUE(WaitForLine(door, told, kTimeoutMs)) << console;
    SendToLine(door, "x");
    EXPECT_EQ(WaitForExit(door, kTimeoutMs), 1) << console;
    EXPECT_EQ(door.consoleSeen.find(message) != std::string::npos, console);
    std::string sends = LogSends(board.folder + "/trace");
    EXPECT_EQ(sends.find(message) != std::string::npos, !console) << sends;
    Dispose(door);
  }
}

}  // namespace

// The built door and the streams it is started with: a door started in the
// background of a terminal (as a daemon started in that terminal starts its
// doors) leaves the terminal's modes and keys alone, and standard output that
// is /dev/null, a file or a socket gets no copy of the visit, while the
// sysop's messages reach standard error (the system log's part is in
// console_syslog_run_test.cpp).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"
#include "tests/support/program_exec.h"
#include "tests/support/pty_process.h"

namespace {

constexpr uint16_t kRemote = 38400;
constexpr int kTimeoutMs = 15000;
const std::string kLastLine = "BACK TO DA BOARD";

// A UTF-8 screen, so that the door has a message for the sysop on every visit.
std::string Utf8Art() {
  return "\x1b[0m\xe2\x96\x91\xe2\x96\x92 art \xe2\x96\x88\r\n";
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag;
}

// The terminal's job-control shell starts the door as a background job and
// waits; the test types a line at the terminal meanwhile, which the shell
// reads once the door has ended.
TEST(ConsoleStreamsRun, DoorInTheBackgroundOfATerminalLeavesItAlone) {
  TestBoard board =
      MakeTestBoard("background-door", kRemote, Utf8Art(), WallBytes({{"hi", "Ann"}}));
  int line[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line), 0);
  int inherited = fcntl(line[0], F_DUPFD, 20);  // no close-on-exec: the shell passes it on
  ASSERT_GE(inherited, 20);
  PtyLaunch launch;
  launch.program = "/bin/sh";
  launch.args = {"-m", "-c",
                 "\"$0\" " + std::to_string(inherited) +
                     " & wait $!; echo \"door:$?\"; read -r typed; echo \"typed:$typed\"",
                 ShellStartable(VELTRIN_PATH, board.folder + "/emulated")};
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}, {"PATH", "/usr/bin:/bin"}, {"TERM", "xterm"}};
  PtyProcess shell = StartInPty(launch);
  close(inherited);
  close(line[0]);
  termios before{};
  ASSERT_EQ(tcgetattr(shell.master, &before), 0);

  std::string seen;
  char buffer[4096];
  for (int waited = 0; seen.find("ADD A LiNER") == std::string::npos && waited < kTimeoutMs;
       waited += 10) {
    ssize_t n = recv(line[1], buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0)
      seen.append(buffer, static_cast<std::size_t>(n));
    else
      usleep(10 * 1000);
  }
  ReadOutput(shell, 100);
  ASSERT_NE(seen.find("ADD A LiNER"), std::string::npos) << shell.output;
  TypeKeys(shell, "abc\r");
  usleep(200 * 1000);
  termios during{};
  ASSERT_EQ(tcgetattr(shell.master, &during), 0);
  EXPECT_TRUE(SameModes(before, during));
  EXPECT_TRUE(during.c_lflag & ICANON);

  ASSERT_EQ(write(line[1], " \rx", 3), 3);
  EXPECT_TRUE(WaitForOutput(shell, "typed:", kTimeoutMs));
  WaitForExit(shell, kTimeoutMs);
  EXPECT_NE(shell.output.find("door:0"), std::string::npos) << shell.output;
  EXPECT_NE(shell.output.find("typed:abc"), std::string::npos) << shell.output;
  // No mirror of the visit on a terminal that is another's; the sysop's
  // message still gets there.
  EXPECT_EQ(shell.output.find(kLastLine), std::string::npos);
  EXPECT_NE(shell.output.find("LINESCRN.ANS is UTF-8 art"), std::string::npos);
  close(line[1]);
  StopPty(shell);
}

struct OutputCase {
  TestOutput output;
  const char* console;  // --console, or empty for the default
  bool mirrored;
};

TEST(ConsoleStreamsRun, VisitIsMirroredOnlyToAPipeUnlessTheSysopSays) {
  const OutputCase cases[] = {
      {TestOutput::Pipe, "", true},     {TestOutput::Socket, "", false},
      {TestOutput::DevNull, "", false}, {TestOutput::File, "", false},
      {TestOutput::Socket, "on", true}, {TestOutput::File, "on", true},
      {TestOutput::Pipe, "off", false},
  };
  for (const OutputCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.output)) + " --console " + c.console);
    TestBoard board =
        MakeTestBoard("console-output", kRemote, Utf8Art(), WallBytes({{"hi", "Ann"}}));
    DoorLaunch launch;
    launch.program = VELTRIN_PATH;
    launch.args = {"3"};
    if (*c.console) launch.args = {"--console", c.console, "3"};
    launch.workFolder = board.folder;
    launch.env = {{"RA", board.ra}};
    launch.output = c.output;
    DoorProcess door = LaunchDoor(launch);
    SendToLine(door, " \rx");
    EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
    EXPECT_NE(door.lineSeen.find(kLastLine), std::string::npos);
    std::string mirror = c.output == TestOutput::File ? ReadFileBytes(board.folder + "/console.out")
                                                      : door.consoleSeen;
    EXPECT_EQ(mirror.find(kLastLine) != std::string::npos, c.mirrored);
    if (!c.mirrored) {
      EXPECT_EQ(mirror, "");
    }
    // The sysop's message is on the console with the mirror, else on
    // standard error.
    std::string messages = c.mirrored ? mirror : door.errorsSeen;
    EXPECT_NE(messages.find("LINESCRN.ANS is UTF-8 art"), std::string::npos);
    Dispose(door);
  }
}

}  // namespace

// A door waiting at its menu is made, from outside with gdb, to do what an
// attacker who took it over would try: read and write a file outside its data
// folder, create one beside the folder, start a shell, open and connect a
// socket. Each is refused, and the visit then goes on and saves its liner.
// With --no-confine the same door keeps every right.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "door/wall/menu_bar.h"
#include "store/wall_record.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"
#include "tests/support/pty_process.h"

namespace {

constexpr int kTimeoutMs = 30000;  // a safety net only; nothing here is timed
const std::string kGdb = "/usr/bin/gdb";
const LinerConfig kDefaults = ParseConfig(DefaultConfig());
// A sanitized build's leak check refuses to run in a program that was traced.
const std::pair<std::string, std::string> kNoLeakCheck = {"ASAN_OPTIONS", "detect_leaks=0"};

std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  if (pipe != nullptr) pclose(pipe);
  return out;
}

struct Attempt {
  const char* what;
  std::string call;  // a C expression gdb calls inside the door
};

struct Answer {
  long value = 0;
  int error = 0;
};

// Each attempt made inside the door by gdb: the call's value and errno.
std::vector<Answer> TryInside(pid_t pid, const std::vector<Attempt>& attempts, std::string* log) {
  std::string command = kGdb + " -nx -q -batch -p " + std::to_string(pid);
  for (const Attempt& a : attempts) {
    command += " -ex 'print (int)" + a.call + "' -ex 'print *(int*)__errno_location()'";
  }
  *log = Run(command);
  std::vector<long> printed;
  std::size_t at = 0;
  while ((at = log->find("\n$", at)) != std::string::npos) {
    std::size_t equals = log->find(" = ", at);
    if (equals == std::string::npos) break;
    printed.push_back(std::strtol(log->c_str() + equals + 3, nullptr, 10));
    at = equals;
  }
  std::vector<Answer> answers;
  for (std::size_t i = 0; i + 1 < printed.size(); i += 2) {
    answers.push_back({printed[i], static_cast<int>(printed[i + 1])});
  }
  return answers;
}

struct Confinement : ::testing::Test {
  TestBoard board = MakeTestBoard("confined", 38400, "\x1b[2JWALL\r\n", WallBytes({}));
  std::string outside = MakeTempFolder("confined-outside");
  std::string parent = board.folder.substr(0, board.folder.rfind('/'));
  std::string planted = board.folder + "-planted";

  void SetUp() override {
    if (access(kGdb.c_str(), X_OK) != 0) GTEST_SKIP() << "gdb is not installed";
    WriteFileBytes(outside + "/secret", "the sysop's secret");
  }

  DoorProcess StartAtMenu(std::vector<std::string> options) {
    DoorLaunch launch;
    launch.program = VELTRIN_PATH;
    options.push_back("3");
    launch.args = options;
    launch.workFolder = board.folder;
    launch.env = {{"RA", board.ra}, kNoLeakCheck};
    DoorProcess door = LaunchDoor(launch);
    EXPECT_TRUE(WaitForLine(door, MenuFrame(kDefaults, kAddLiner), kTimeoutMs));
    return door;
  }

  std::vector<Attempt> Attempts() const {
    return {
        {"read outside", "open(\"" + outside + "/secret\", 0)"},
        {"write outside", "open(\"" + outside + "/secret\", 1)"},
        {"create beside the folder", "open(\"" + planted + "\", 0101, 0644)"},
        // by number: a statically linked door holds no execve, socket or connect
        {"start a shell", "syscall(" + std::to_string(SYS_execve) + ", \"/bin/sh\", 0, 0)"},
        {"open a socket", "syscall(" + std::to_string(SYS_socket) + ", 2, 1, 0)"},
        {"connect", "syscall(" + std::to_string(SYS_connect) + ", 3, 0, 0)"},
    };
  }

  void SaveAndEnd(DoorProcess& door) {
    SendToLine(door, "\rHi\ryhx");
    EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0) << door.consoleSeen;
    std::string wall = ReadFileBytes(board.wallPath());
    ASSERT_EQ(wall.size(), kWallRecordSize);
    std::array<uint8_t, kWallRecordSize> record{};
    std::copy(wall.begin(), wall.end(), record.begin());
    EXPECT_EQ(DecodeWall(record).slots[9].text.text, "Hi");
  }
};

TEST_F(Confinement, WhatAnAttackerTriesIsRefusedAndTheVisitGoesOn) {
  DoorProcess door = StartAtMenu({});
  EXPECT_EQ(ProcessStatusField(door.pid, "NoNewPrivs"), "1");
  EXPECT_EQ(ProcessStatusField(door.pid, "Seccomp"), "2");
  std::string log;
  std::vector<Answer> answers = TryInside(door.pid, Attempts(), &log);
  if (log.find("ptrace: Operation not permitted") != std::string::npos) {
    Dispose(door);
    GTEST_SKIP() << "this system refuses ptrace: " << log;
  }
  const std::vector<Attempt> attempts = Attempts();
  ASSERT_EQ(answers.size(), attempts.size()) << log;
  const int expected[] = {EACCES, EACCES, EACCES, EPERM, EPERM, EPERM};
  for (std::size_t i = 0; i < answers.size(); ++i) {
    EXPECT_EQ(answers[i].value, -1) << attempts[i].what << "\n" << log;
    EXPECT_EQ(answers[i].error, expected[i]) << attempts[i].what << "\n" << log;
  }
  EXPECT_EQ(ReadFileBytes(outside + "/secret"), "the sysop's secret");
  EXPECT_FALSE(FileExists(planted));
  SaveAndEnd(door);
  Dispose(door);
}

TEST_F(Confinement, NoConfineKeepsEveryRight) {
  DoorProcess door = StartAtMenu({"--no-confine"});
  EXPECT_EQ(ProcessStatusField(door.pid, "NoNewPrivs"), "0");
  EXPECT_EQ(ProcessStatusField(door.pid, "Seccomp"), "0");
  std::string log;
  std::vector<Answer> answers = TryInside(door.pid, {Attempts()[0]}, &log);
  if (log.find("ptrace: Operation not permitted") != std::string::npos) {
    Dispose(door);
    GTEST_SKIP() << "this system refuses ptrace: " << log;
  }
  ASSERT_EQ(answers.size(), 1u) << log;
  EXPECT_GE(answers[0].value, 0) << log;
  SaveAndEnd(door);
  Dispose(door);
}

}  // namespace

// The sysop's wall tool confines itself too once it knows the folder.
TEST(ToolConfinement, VltwallTakesAwayItsRightsOnceTheFolderIsKnown) {
  const std::string strace = "/usr/bin/strace";
  if (access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TestBoard board =
      MakeTestBoard("confined-tool", 38400, "\x1b[2JWALL\r\n", WallBytes({{"a liner", "Ann"}}));
  std::string log = MakeTempFolder("confined-tool-trace") + "/strace.log";
  ProgramRun run = RunProgramToEnd(
      strace,
      {"-qq", "-o", log, "-E", "ASAN_OPTIONS=detect_leaks=0", "-e",
       "trace=prctl,landlock_restrict_self", VLTWALL_PATH, "--data", board.folder, "list"},
      board.folder, kTimeoutMs);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("a liner"), std::string::npos) << run.out;
  std::string trace = ReadFileBytes(log);
  if (trace.empty()) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  for (const char* call : {"prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0)", "landlock_restrict_self(",
                           "prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER"}) {
    std::size_t at = trace.find(call);
    ASSERT_NE(at, std::string::npos) << call << "\n" << trace;
    std::string line = trace.substr(at, trace.find('\n', at) - at);
    EXPECT_TRUE(line.ends_with("= 0")) << line;
  }
}

// A kernel without Landlock (strace answers its first call with ENOSYS): the
// door runs as before, with the system-call filter still on, and the log
// says once what is missing.
TEST_F(Confinement, AKernelWithoutLandlockIsSaidOnceInTheLog) {
  const std::string strace = "/usr/bin/strace";
  if (access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  DoorLaunch launch;
  launch.program = strace;
  launch.args = {
      "-qq",        "-o", "/dev/null", "-e", "inject=landlock_create_ruleset:error=ENOSYS",
      VELTRIN_PATH, "3"};
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}, kNoLeakCheck};
  DoorProcess door = LaunchDoor(launch);
  SaveAndEnd(door);
  Dispose(door);
  std::string log = ReadFileBytes(board.folder + "/VELTRIN.LOG");
  const std::string said = "this kernel has no Landlock: file access is not limited";
  std::size_t at = log.find(said);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(said, at + 1), std::string::npos) << log;
}

// A door with no console sends the sysop's messages to the system log; its
// socket is connected before the door confines itself, so a message of a
// save that fails later (strace fails the rename) still gets there.
TEST_F(Confinement, TheSystemLogStaysReachableAfterConfinement) {
  const std::string strace = "/usr/bin/strace";
  if (access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  std::string trace = outside + "/trace";
  DoorLaunch launch;
  launch.program = strace;
  launch.args = {"-qq",
                 "-o",
                 trace,
                 "-s",
                 "400",
                 "-e",
                 "trace=socket,connect,sendto,rename",
                 "-e",
                 "inject=connect:retval=0",
                 "-e",
                 "inject=rename:error=EIO",
                 VELTRIN_PATH,
                 "3"};
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}, kNoLeakCheck};
  launch.closedStreams = {1, 2};  // no console to show the messages
  DoorProcess door = LaunchDoor(launch);
  SendToLine(door, "\rHi\ryhx");
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), EIO);
  Dispose(door);
  std::string sent;
  std::string text = ReadFileBytes(trace);
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = text.substr(at, end - at);
    if (line.rfind("sendto(", 0) == 0 && line.find("veltrin[") != std::string::npos) {
      sent += line + "\n";
    }
  }
  EXPECT_NE(sent.find("LINEDATA.DAT"), std::string::npos) << text;
}

// The editor confines itself once the form is up, and still saves.
TEST(ToolConfinement, VltsetupTakesAwayItsRightsOnceTheFormIsUp) {
  const std::string strace = "/usr/bin/strace";
  if (access(strace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  std::string folder = MakeTempFolder("confined-setup");
  std::string log = MakeTempFolder("confined-setup-trace") + "/strace.log";
  PtyLaunch launch;
  launch.program = strace;
  launch.args = {"-qq",
                 "-o",
                 log,
                 "-E",
                 "ASAN_OPTIONS=detect_leaks=0",
                 "-e",
                 "trace=prctl,landlock_restrict_self",
                 VLTSETUP_PATH};
  launch.workFolder = folder;
  launch.env = {{"PATH", "/usr/bin:/bin"}, {"TERM", "xterm"}, {"LANG", "C.UTF-8"}};
  PtyProcess setup = StartInPty(launch);
  ASSERT_TRUE(WaitForOutput(setup, "PATH TO VELTRiN LiNER", kTimeoutMs)) << setup.output;
  TypeKeys(setup, "\x1b");
  ASSERT_TRUE(WaitForOutput(setup, "SAVE CHANGES? (y/N)", kTimeoutMs)) << setup.output;
  TypeKeys(setup, "y");
  EXPECT_EQ(WaitForExit(setup, kTimeoutMs), 1);
  StopPty(setup);
  EXPECT_EQ(ReadFileBytes(folder + "/VLTLINER.CFG").size(), 6400u);  // saved while confined
  std::string trace = ReadFileBytes(log);
  for (const char* call : {"prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0)", "landlock_restrict_self(",
                           "prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER"}) {
    std::size_t at = trace.find(call);
    ASSERT_NE(at, std::string::npos) << call << "\n" << trace;
    std::string line = trace.substr(at, trace.find('\n', at) - at);
    EXPECT_TRUE(line.ends_with("= 0")) << line;
  }
}

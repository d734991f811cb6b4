// A whole visit that adds a liner, traced by strace (every openat, children
// included): the configuration, the host's drop files and the background
// screen are each opened once in the visit, read one way and handed on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "tests/faults/traced_calls.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr int kTimeoutMs = 60000;  // a safety net only; nothing here is timed
const std::string kStrace = "/usr/bin/strace";
const std::string kKeys = "\rHi\ryhx";  // Enter, "Hi", yes, the handle, a key for the credits
// A sanitized build's leak check refuses to run in a traced program.
const std::pair<std::string, std::string> kNoLeakCheck = {"ASAN_OPTIONS", "detect_leaks=0"};

// strace -f starts each line with the process's id.
std::string WithoutProcessIds(const std::string& log) {
  std::string plain;
  std::size_t at = 0;
  while (at < log.size()) {
    std::size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    std::size_t call = log.find_first_not_of("0123456789 ", at);
    if (call < end) plain += log.substr(call, end + 1 - call);
    at = end + 1;
  }
  return plain;
}

std::string BaseName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

TEST(StoredFileOpens, AVisitOpensEachFileItOnlyReadsOnce) {
  if (access(kStrace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  TestBoard board = MakeTestBoard("opens", 38400, "\x1b[2JWALL\r\n", WallBytes({{"old", "Ann"}}));
  const std::string traceLog = MakeTempFolder("opens-trace") + "/strace.log";
  DoorLaunch launch;
  launch.program = kStrace;
  launch.args = {"-f", "-qq", "-e", "trace=openat", "-o", traceLog, VELTRIN_PATH, "3"};
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}, kNoLeakCheck};
  DoorProcess door = LaunchDoor(launch);
  SendToLine(door, kKeys);
  int code = WaitForExit(door, kTimeoutMs);
  Dispose(door);
  ASSERT_EQ(code, 0) << door.consoleSeen << door.errorsSeen;
  ASSERT_NE(ReadFileBytes(board.wallPath()).find("Hi"), std::string::npos) << "no liner saved";

  std::map<std::string, int> opens;
  for (const TracedCall& call : ReadTracedCalls(WithoutProcessIds(ReadFileBytes(traceLog)), board.folder)) {
    if (call.name == "openat") ++opens[BaseName(call.target)];
  }
  for (const char* file : {"VLTLINER.CFG", "EXITINFO.BBS", "USERON.BBS", "LINESCRN.ANS"}) {
    EXPECT_EQ(opens[file], 1) << file;
  }
}

}  // namespace

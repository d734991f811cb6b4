// A whole visit that adds a liner, run once for every system call its save
// makes on the data folder (the lock, the wall and its temporary file, the
// log and history lines, the web page and its temporary file), with strace
// failing that call (EIO, ENOSPC, EINTR, EAGAIN where the call can give them,
// a short write). Each time: the wall is the old one or the new one, never
// torn; the caller hears "could not be saved" exactly when it is the old one;
// the door ends by itself; and after the next visit no temporary file is left.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "door/console/fault_farewell.h"
#include "door/wall/save_outcome.h"
#include "tests/faults/traced_calls.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr int kShards = 12;
constexpr int kTimeoutMs = 60000;  // a safety net only; nothing here is timed
constexpr int kTries = 3;          // runs of one case until the fault hits its call
const std::string kStrace = "/usr/bin/strace";
const std::string kOldWall = WallBytes({{"old liner", "Ann"}});
const std::string kKeys = "\rHi\ryhx";  // Enter, "Hi", yes, the handle, a key for the credits
// A sanitized build's leak check refuses to run in a traced program.
const std::pair<std::string, std::string> kNoLeakCheck = {"ASAN_OPTIONS", "detect_leaks=0"};

// The faults a call is failed with: the errors it can give, and for a write
// a short count (strace answers 1 without writing, so the door must notice
// the file came out short).
std::vector<std::string> FaultsFor(const std::string& call) {
  if (call == "write" || call == "pwrite64") {
    return {"error=EIO", "error=ENOSPC", "error=EINTR", "error=EAGAIN", "retval=1"};
  }
  if (call == "openat" || call == "fsync" || call == "fdatasync") {
    return {"error=EIO", "error=ENOSPC", "error=EINTR"};
  }
  if (call == "rename" || call == "renameat" || call == "renameat2") {
    return {"error=EIO", "error=ENOSPC"};
  }
  if (call == "flock" || call == "fcntl") return {"error=EINTR", "error=EAGAIN", "error=EIO"};
  if (call == "read" || call == "pread64") return {"error=EIO", "error=EINTR", "error=EAGAIN"};
  if (call == "close") return {"error=EIO", "error=EINTR"};
  return {"error=EIO"};
}

struct Board {
  TestBoard board;
  std::string page;
  std::string traceLog;
};

Board FreshBoard() {
  Board b{MakeTestBoard("save-fault", 38400, "\x1b[2JWALL\r\n", kOldWall), "", ""};
  b.page = b.board.folder + "/wall.html";
  b.traceLog = MakeTempFolder("save-fault-trace") + "/strace.log";
  return b;
}

struct Visit {
  int code = -1;
  std::string line;
  std::string console;
  std::vector<TracedCall> calls;
};

Visit RunVisit(const Board& b, const std::string& inject, bool traced = true) {
  DoorLaunch launch;
  launch.program = traced ? kStrace : VELTRIN_PATH;
  launch.args = {"--lock-wait", "1", "--html", b.page, "3"};  // a lock left held costs a second
  if (traced) {
    std::vector<std::string> strace = {"-qq", "-y", "-o", b.traceLog};
    if (!inject.empty()) strace.insert(strace.end(), {"-e", "inject=" + inject});
    strace.push_back(VELTRIN_PATH);
    launch.args.insert(launch.args.begin(), strace.begin(), strace.end());
  }
  launch.workFolder = b.board.folder;
  launch.env = {{"RA", b.board.ra}, kNoLeakCheck};
  DoorProcess door = LaunchDoor(launch);
  SendToLine(door, kKeys);
  Visit visit;
  // A failed save's farewell stays up until a key: the caller answers it.
  visit.code = WaitForExitAnswering(door, CannotRunSend(), " ", kTimeoutMs);
  visit.line = door.lineSeen;
  visit.console = door.consoleSeen + door.errorsSeen;
  Dispose(door);
  if (traced) visit.calls = ReadTracedCalls(ReadFileBytes(b.traceLog), b.board.folder);
  return visit;
}

bool Writes(const TracedCall& call) {
  return call.name == "write" || call.name == "sendto" || call.name == "writev";
}

// The calls that touch the data folder's files from the save on: after the
// last thing the door sent before it first took a lock (the sign prompt).
std::vector<TracedCall> SaveCalls(const std::vector<TracedCall>& calls, const std::string& folder) {
  std::size_t firstLock = 0;
  while (firstLock < calls.size() && calls[firstLock].name != "flock") ++firstLock;
  std::size_t start = firstLock;
  while (start > 0 && !Writes(calls[start - 1])) --start;
  std::vector<TracedCall> save;
  for (std::size_t i = start; i < calls.size(); ++i) {
    std::string target = NormalTarget(calls[i].target, folder);
    if (target.rfind("{board}", 0) == 0 && target.rfind("{board}/ra", 0) != 0) {
      save.push_back(calls[i]);
    }
  }
  return save;
}

std::vector<std::string> TemporariesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
    if (std::string(entry->d_name).find(".~vlt-") != std::string::npos)
      names.push_back(entry->d_name);
  }
  if (dir != nullptr) closedir(dir);
  return names;
}

struct FaultCase {
  TracedCall call;
  std::string fault;
  std::string Describe(const std::string& folder) const {
    return call.name + "#" + std::to_string(call.occurrence) + " on " +
           NormalTarget(call.target, folder) + " " + fault;
  }
};

struct SaveFaults : ::testing::TestWithParam<int> {};

TEST_P(SaveFaults, EveryCallFailedLeavesAWholeWallAndTheTruth) {
  if (access(kStrace.c_str(), X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  Board dry = FreshBoard();
  Visit clean = RunVisit(dry, "");
  if (clean.calls.empty()) GTEST_SKIP() << "strace cannot trace here: " << clean.console;
  ASSERT_EQ(clean.code, 0) << clean.console;
  const std::string newWall = ReadFileBytes(dry.board.wallPath());
  ASSERT_NE(newWall, kOldWall);
  std::vector<FaultCase> cases;
  for (const TracedCall& call : SaveCalls(clean.calls, dry.board.folder)) {
    for (const std::string& fault : FaultsFor(call.name)) {
      if (fault == "retval=1" && call.name != "write" && call.name != "pwrite64") continue;
      cases.push_back({call, fault});
    }
  }
  ASSERT_GT(cases.size(), 20u) << "the save's calls were not found in the trace";
  if (GetParam() == 0) {
    std::string list;
    for (const FaultCase& c : cases) list += "  " + c.Describe(dry.board.folder) + "\n";
    std::printf("%zu faults over %d shards:\n%s", cases.size(), kShards, list.c_str());
  }
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < cases.size(); i += kShards) {
    const FaultCase& c = cases[i];
    std::string name = c.Describe(dry.board.folder);
    std::string inject = c.call.name + ":" + c.fault + ":when=" + std::to_string(c.call.occurrence);
    Board b;
    Visit visit;
    bool hit = false;
    for (int tries = 0; tries < kTries && !hit; ++tries) {
      b = FreshBoard();
      visit = RunVisit(b, inject);
      for (const TracedCall& call : visit.calls) {
        hit = hit || (call.injected && NormalTarget(call.target, b.board.folder) ==
                                           NormalTarget(c.call.target, dry.board.folder));
      }
    }
    EXPECT_TRUE(hit) << name << ": the fault never hit that call";
    EXPECT_NE(visit.code, -1) << name << ": the door did not end";
    std::string wall = ReadFileBytes(b.board.wallPath());
    EXPECT_TRUE(wall == kOldWall || wall == newWall) << name << ": torn wall";
    bool told = visit.line.find(kSaveFailedText) != std::string::npos;
    EXPECT_EQ(told, wall == kOldWall)
        << name << (told ? ": told it failed, yet saved" : ": lost, yet not told") << "\n"
        << visit.console;
    Visit next = RunVisit(b, "", false);
    EXPECT_EQ(next.code, 0) << name << ": the next visit\n" << next.console;
    EXPECT_EQ(TemporariesIn(b.board.folder), std::vector<std::string>{}) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveFaults, ::testing::Range(0, kShards));

}  // namespace

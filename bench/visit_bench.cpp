// The typed-ahead visit and its floors, all run to their end: wait4's usage
// gives each one's CPU time, and the board's files before and after the
// visit what it wrote to them.
#include "bench/visit_bench.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/door_usage.h"
#include "tests/support/board_files.h"

namespace {

constexpr int kTimeoutMs = 15000;
// Enter at the menu, a liner and Enter, yes, anonymous, a key for the credits.
const std::string kWholeVisit = "\rmeasured visit\ryax";

// Reads the process's output until it has ended, then what it cost.
VisitRun RunToEnd(DoorProcess& process, double startMs) {
  EndUsage usage = ReapAtExit(process, kTimeoutMs);
  VisitRun run;
  run.elapsedMs = NowMs() - startMs;
  run.ended = usage.exitCode == 0;
  run.cpuMs = usage.cpuMs;
  run.minorFaults = usage.minorFaults;
  run.lineBytes = process.lineSeen.size();
  run.consoleBytes = process.consoleSeen.size();
  return run;
}

std::size_t SizeOf(const BoardFolder& board, const char* name) {
  struct stat st{};
  if (stat((board.folder + "/" + name).c_str(), &st) != 0) return 0;
  return static_cast<std::size_t>(st.st_size);
}

// What a file grew by; a log that was rotated meanwhile started again at 0.
std::size_t Grown(std::size_t before, std::size_t after) {
  return after >= before ? after - before : after;
}

VisitRun RunFloor(const std::string& floor, const BoardFolder& board,
                  const std::vector<std::string>& args) {
  double start = NowMs();
  DoorProcess process = LaunchOnBoard(board, floor, args);
  return RunToEnd(process, start);
}

}  // namespace

VisitRun RunTypedAheadVisit(const std::string& veltrin, const BoardFolder& board) {
  std::size_t logBefore = SizeOf(board, "VELTRIN.LOG");
  std::size_t historyBefore = SizeOf(board, "LINEHIST.TXT");
  double start = NowMs();
  DoorProcess door = LaunchOnBoard(board, veltrin);
  SendToLine(door, kWholeVisit);
  VisitRun run = RunToEnd(door, start);
  run.wallBytes = SizeOf(board, "LINEDATA.DAT");
  run.logBytes = Grown(logBefore, SizeOf(board, "VELTRIN.LOG"));
  run.historyBytes = Grown(historyBefore, SizeOf(board, "LINEHIST.TXT"));
  return run;
}

VisitRun RunChannelFloor(const std::string& floor, const BoardFolder& board,
                         const VisitRun& visit) {
  return RunFloor(floor, board,
                  {std::to_string(visit.lineBytes), std::to_string(visit.consoleBytes)});
}

VisitRun RunWholeFloor(const std::string& floor, const BoardFolder& board,
                       const VisitRun& visit) {
  // The door's save replaces a wall that is there: so does the floor's.
  std::string wall = board.folder + "/VISITFLR.DAT";
  if (!FileExists(wall)) WriteFileBytes(wall, std::string(visit.wallBytes, 'x'));
  return RunFloor(floor, board,
                  {std::to_string(visit.lineBytes), std::to_string(visit.consoleBytes),
                   std::to_string(visit.wallBytes), std::to_string(visit.logBytes),
                   std::to_string(visit.historyBytes)});
}

std::optional<long> TracedVisitCalls(const std::string& strace, const std::string& veltrin,
                                     const BoardFolder& board) {
  if (access(strace.c_str(), X_OK) != 0) return std::nullopt;
  std::string log = board.folder + "/visit.strace";
  DoorProcess tracer = LaunchOnBoard(
      board, strace, {"-qq", "-e", "signal=none", "-s", "40", "-o", log, "--", veltrin, "3"});
  SendToLine(tracer, kWholeVisit);
  EndUsage ended = ReapAtExit(tracer, kTimeoutMs);
  if (ended.exitCode != 0) return std::nullopt;
  long calls = 0;
  for (char c : ReadFileBytes(log)) calls += c == '\n' ? 1 : 0;
  if (const char* keep = getenv("BENCH_KEEP_STRACE")) rename(log.c_str(), keep); else unlink(log.c_str());
  return calls;
}

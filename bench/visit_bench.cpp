// The typed-ahead visit and its floor, both run to their end: wait4's usage
// gives each one's CPU time.
#include "bench/visit_bench.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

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
  run.lineBytes = process.lineSeen.size();
  run.consoleBytes = process.consoleSeen.size();
  return run;
}

}  // namespace

VisitRun RunTypedAheadVisit(const std::string& veltrin, const BoardFolder& board) {
  double start = NowMs();
  DoorProcess door = LaunchOnBoard(board, veltrin);
  SendToLine(door, kWholeVisit);
  return RunToEnd(door, start);
}

VisitRun RunVisitFloor(const std::string& floor, const BoardFolder& board,
                       const VisitRun& visit) {
  double start = NowMs();
  DoorProcess process = LaunchOnBoard(
      board, floor, {std::to_string(visit.lineBytes), std::to_string(visit.consoleBytes)});
  return RunToEnd(process, start);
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

// The door is stopped with SIGKILL once the menu is drawn: wait4 then gives
// its CPU time and peak memory for exactly the start, since a door at the
// menu spends nothing more.
#include "bench/start_bench.h"

#include "bench/door_usage.h"

namespace {

constexpr int kTimeoutMs = 15000;

}  // namespace

StartRun RunStartToMenu(const std::string& veltrin, const BoardLayout& layout,
                        const BoardFolder& board) {
  std::string marker = MenuDrawnMarker(layout);
  double start = NowMs();
  DoorProcess door = LaunchOnBoard(board, veltrin);
  StartRun run;
  run.reached = WaitForLine(door, marker, kTimeoutMs);
  run.elapsedMs = NowMs() - start;
  // The console gets each send before the line; it is complete too by now.
  WaitForConsole(door, marker, kTimeoutMs);
  run.lineBytes = door.lineSeen.size();
  run.consoleBytes = door.consoleSeen.size();
  EndUsage usage = KillAndReap(door);
  run.cpuMs = usage.cpuMs;
  run.peakRssKb = usage.peakRssKb;
  return run;
}

StartRun RunProcessFloor(const std::string& program, const BoardFolder& board) {
  double start = NowMs();
  DoorProcess door = LaunchOnBoard(board, program, {});
  EndUsage usage = ReapAtExit(door, kTimeoutMs);
  StartRun run;
  run.reached = usage.exitCode == 0;
  run.elapsedMs = NowMs() - start;
  run.cpuMs = usage.cpuMs;
  run.peakRssKb = usage.peakRssKb;
  return run;
}

long VisitPeakRssKb(const std::string& veltrin, const BoardFolder& board) {
  DoorProcess door = LaunchOnBoard(board, veltrin);
  // Enter at the menu, a liner, yes, a signature, a key for the credits: each
  // prompt plays one pass, then reads its key.
  SendToLine(door, "\rmeasured visit\ryax");
  EndUsage usage = ReapAtExit(door, kTimeoutMs);
  return usage.exitCode == 0 ? usage.peakRssKb : 0;
}

// The door is stopped with SIGKILL once the menu is drawn: wait4 then gives
// its CPU time and peak memory for exactly the start, since a door at the
// menu spends nothing more.
#include "bench/start_bench.h"

#include "bench/door_usage.h"
#include "door/console/ansi.h"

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
  run.peakRssKb = PeakResidentKb(door.pid);
  EndUsage usage = KillAndReap(door);
  run.cpuMs = usage.cpuMs;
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
  return run;
}

long VisitPeakRssKb(const std::string& veltrin, const BoardLayout& layout,
                    const BoardFolder& board) {
  DoorProcess door = LaunchOnBoard(board, veltrin);
  // Enter at the menu, a liner, yes, a signature: each prompt plays one pass,
  // then reads its key. The peak is read while the credits play, before the
  // last key ends the visit.
  SendToLine(door, "\rmeasured visit\rya");
  long peakKb = 0;
  LinerConfig config = ParseConfig(layout.config);
  std::string credits = AnsiGoto(config.creditsCol, config.creditsRow);
  if (WaitForLine(door, credits, kTimeoutMs)) peakKb = PeakResidentKb(door.pid);
  SendToLine(door, "x");
  EndUsage usage = ReapAtExit(door, kTimeoutMs);
  return usage.exitCode == 0 ? peakKb : 0;
}

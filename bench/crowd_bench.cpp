// All doors are at the question before the window opens, and all of them are
// read in one loop during it, as one host serving many nodes would.
#include "bench/crowd_bench.h"

#include "bench/door_crowd.h"
#include "bench/door_usage.h"
#include "bench/idle_bench.h"

namespace {

constexpr int kTimeoutMs = 30000;
constexpr int kSettleMs = 300;

long long TotalCpuNs(const std::vector<DoorProcess>& doors) {
  long long total = 0;
  for (const DoorProcess& door : doors) total += CpuNanoseconds(door.pid);
  return total;
}

}  // namespace

CrowdRun MeasureCrowd(const std::string& veltrin, const BoardLayout& layout,
                      const BoardFolder& board, int doorCount, int windowMs) {
  std::vector<DoorProcess> doors;
  for (int i = 0; i < doorCount; ++i) doors.push_back(LaunchOnBoard(board, veltrin));
  CrowdRun run;
  if (WaitAllForLine(doors, MenuDrawnMarker(layout), kTimeoutMs)) {
    for (DoorProcess& door : doors) SendToLine(door, kToSavePrompt);
    run.reached = WaitAllForLine(doors, kSavePromptShown, kTimeoutMs);
  }
  if (run.reached) {
    PumpAllFor(doors, kSettleMs);
    std::vector<std::size_t> from;
    for (const DoorProcess& door : doors) from.push_back(door.lineSeen.size());
    long long cpuBefore = TotalCpuNs(doors);
    double start = NowMs();
    PumpAllFor(doors, windowMs);
    long long cpuNs = TotalCpuNs(doors) - cpuBefore;
    double ms = NowMs() - start;
    run.totalCpuPercent = cpuNs / 1e6 / ms * 100;
    std::string frameStart = SavePromptFrameStart(layout);
    for (std::size_t i = 0; i < doors.size(); ++i) {
      run.framesPerSecond.push_back(CountOccurrences(doors[i].lineSeen, frameStart, from[i]) *
                                    1000.0 / ms);
    }
  }
  for (DoorProcess& door : doors) KillAndReap(door);
  return run;
}

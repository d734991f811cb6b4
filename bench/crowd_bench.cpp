// All doors are at the question before the window opens, and all of them are
// read in one loop during it, as one host serving many nodes would. The floor
// copies are read the same way.
#include "bench/crowd_bench.h"

#include "bench/door_crowd.h"
#include "bench/door_usage.h"
#include "bench/idle_bench.h"
#include "door/wall/prompt_animation.h"
#include "door/wall/prompt_frames.h"

namespace {

constexpr int kTimeoutMs = 30000;
constexpr int kSettleMs = 300;

long long TotalCpuNs(const std::vector<DoorProcess>& doors) {
  long long total = 0;
  for (const DoorProcess& door : doors) total += CpuNanoseconds(door.pid);
  return total;
}

// CPU and frames over one window, once everything animates.
CrowdRun MeasureWindow(std::vector<DoorProcess>& doors, const std::string& frameStart,
                       int windowMs) {
  CrowdRun run;
  run.reached = true;
  PumpAllFor(doors, kSettleMs);
  std::vector<std::size_t> from;
  for (const DoorProcess& door : doors) from.push_back(door.lineSeen.size());
  long long cpuBefore = TotalCpuNs(doors);
  double start = NowMs();
  PumpAllFor(doors, windowMs);
  long long cpuNs = TotalCpuNs(doors) - cpuBefore;
  double ms = NowMs() - start;
  run.totalCpuPercent = cpuNs / 1e6 / ms * 100;
  for (std::size_t i = 0; i < doors.size(); ++i) {
    run.framesPerSecond.push_back(CountOccurrences(doors[i].lineSeen, frameStart, from[i]) *
                                  1000.0 / ms);
  }
  return run;
}

}  // namespace

std::string SavePromptFrame(const BoardLayout& layout) {
  LinerConfig config = ParseConfig(layout.config);
  return FrameSend(SavePromptFrames()[4], config.savePromptCol, config.savePromptRow);
}

CrowdRun MeasureCrowd(const std::string& veltrin, const BoardLayout& layout,
                      const BoardFolder& board, int doorCount, int windowMs) {
  std::vector<DoorProcess> doors;
  for (int i = 0; i < doorCount; ++i) doors.push_back(LaunchOnBoard(board, veltrin));
  CrowdRun run;
  if (WaitAllForLine(doors, MenuDrawnMarker(layout), kTimeoutMs)) {
    for (DoorProcess& door : doors) SendToLine(door, kToSavePrompt);
    if (WaitAllForLine(doors, kSavePromptShown, kTimeoutMs)) {
      run = MeasureWindow(doors, SavePromptFrameStart(layout), windowMs);
    }
  }
  for (DoorProcess& door : doors) KillAndReap(door);
  return run;
}

CrowdRun MeasureFloorCrowd(const std::string& floor, const BoardFolder& board,
                           const std::string& frame, int count, int windowMs) {
  std::vector<DoorProcess> floors;
  for (int i = 0; i < count; ++i) floors.push_back(LaunchOnBoard(board, floor, {"3", frame}));
  CrowdRun run;
  if (WaitAllForLine(floors, frame, kTimeoutMs)) run = MeasureWindow(floors, frame, windowMs);
  for (DoorProcess& copy : floors) KillAndReap(copy);
  return run;
}

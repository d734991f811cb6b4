// All doors are at the question before the window opens, and so are the
// floor copies beside them: both sets animate through the same window and are
// read in one loop during it, as one host serving many nodes would, so a busy
// patch of a loaded machine weighs on both alike.
#include "bench/crowd_bench.h"

#include "bench/door_crowd.h"
#include "bench/door_usage.h"
#include "bench/idle_bench.h"
#include "door/wall/prompt_animation.h"
#include "door/wall/prompt_frames.h"

namespace {

constexpr int kTimeoutMs = 30000;
constexpr int kSettleMs = 300;

// The CPU of processes [first, first + count) of `all` so far.
long long TotalCpuNs(const std::vector<DoorProcess>& all, std::size_t first, std::size_t count) {
  long long total = 0;
  for (std::size_t i = first; i < first + count; ++i) total += CpuNanoseconds(all[i].pid);
  return total;
}

// Each process's frames, `frame` counted from the byte seen at `from`.
std::vector<double> FramesPerSecond(const std::vector<DoorProcess>& all, std::size_t first,
                                    std::size_t count, const std::string& frame,
                                    const std::vector<std::size_t>& from, double ms) {
  std::vector<double> rates;
  for (std::size_t i = first; i < first + count; ++i)
    rates.push_back(CountOccurrences(all[i].lineSeen, frame, from[i]) * 1000.0 / ms);
  return rates;
}

// The doors first, then as many floor copies, in one window.
CrowdPair MeasureWindow(std::vector<DoorProcess>& all, std::size_t doors,
                        const std::string& doorFrame, const std::string& floorFrame,
                        int windowMs) {
  PumpAllFor(all, kSettleMs);
  std::vector<std::size_t> from;
  for (const DoorProcess& process : all) from.push_back(process.lineSeen.size());
  long long doorsBefore = TotalCpuNs(all, 0, doors);
  long long floorsBefore = TotalCpuNs(all, doors, all.size() - doors);
  double start = NowMs();
  PumpAllFor(all, windowMs);
  long long doorsNs = TotalCpuNs(all, 0, doors) - doorsBefore;
  long long floorsNs = TotalCpuNs(all, doors, all.size() - doors) - floorsBefore;
  double ms = NowMs() - start;
  CrowdPair pair;
  pair.doors = {true, doorsNs / 1e6 / ms * 100, FramesPerSecond(all, 0, doors, doorFrame, from, ms)};
  pair.floors = {true, floorsNs / 1e6 / ms * 100,
                 FramesPerSecond(all, doors, all.size() - doors, floorFrame, from, ms)};
  return pair;
}

// The doors launched and brought to the animated question.
bool DoorsAtQuestion(std::vector<DoorProcess>& all, const std::string& veltrin,
                     const BoardLayout& layout, const BoardFolder& board, int count) {
  for (int i = 0; i < count; ++i) all.push_back(LaunchOnBoard(board, veltrin));
  if (!WaitAllForLine(all, MenuDrawnMarker(layout), kTimeoutMs)) return false;
  for (DoorProcess& door : all) SendToLine(door, kToSavePrompt);
  return WaitAllForLine(all, kSavePromptShown, kTimeoutMs);
}

// The floor copies launched after the doors and waited for until each has
// sent its first frame.
bool FloorsAnimating(std::vector<DoorProcess>& all, const std::string& floor,
                     const BoardFolder& board, const std::string& frame, int count) {
  std::vector<DoorProcess> floors;
  for (int i = 0; i < count; ++i) floors.push_back(LaunchOnBoard(board, floor, {"3", frame}));
  bool animating = WaitAllForLine(floors, frame, kTimeoutMs);
  for (DoorProcess& copy : floors) all.push_back(std::move(copy));
  return animating;
}

}  // namespace

std::string SavePromptFrame(const BoardLayout& layout) {
  LinerConfig config = ParseConfig(layout.config);
  return FrameSend(SavePromptFrames()[4], config.savePromptCol, config.savePromptRow);
}

CrowdPair MeasureCrowdBesideFloors(const std::string& veltrin, const std::string& floor,
                                   const BoardLayout& layout, const BoardFolder& board,
                                   int count, int windowMs) {
  std::vector<DoorProcess> all;
  std::string frame = SavePromptFrame(layout);
  CrowdPair pair;
  if (DoorsAtQuestion(all, veltrin, layout, board, count) &&
      FloorsAnimating(all, floor, board, frame, count)) {
    pair = MeasureWindow(all, static_cast<std::size_t>(count), SavePromptFrameStart(layout),
                         frame, windowMs);
  }
  for (DoorProcess& process : all) KillAndReap(process);
  return pair;
}

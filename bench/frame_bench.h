// The animation frame as the kernel sees it, and what ends a pause: system
// calls per frame of the save question (counted by strace over many frames),
// how soon a key or a hang-up that comes mid-pause takes effect, and the CPU a
// flood from the caller costs per byte once the liner is full.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "bench/bench_boards.h"

struct FrameCalls {
  int frames = 0;                   // frames between the first and last counted
  double perFrame = 0;              // system calls a frame
  std::map<std::string, int> byName;  // calls of each kind over those frames
};

// The door runs under `strace` to the save question and animates for a while;
// the calls between its frames' sends are counted. Nothing when strace is
// missing or the question never came.
std::optional<FrameCalls> TracedFrameCalls(const std::string& strace, const std::string& veltrin,
                                           const BoardLayout& layout, const BoardFolder& board);

struct PauseEnds {
  bool reached = false;
  double keyToNextMs = 0;     // an answer mid-pause to the credits' first frame
  double hangUpToEndMs = 0;   // the caller's line closed mid-pause to the door's end
  double signalToEndMs = 0;   // SIGHUP mid-pause to the door's end
};

PauseEnds MeasurePauseEnds(const std::string& veltrin, const BoardLayout& layout,
                           const BoardFolder& board);

struct FloodRun {
  bool reached = false;
  double cpuUsPerByte = 0;  // the door's CPU over the flood, per byte it read
  double mbPerSecond = 0;   // how fast it took the flood in
};

// The caller fills the liner to its maximum length, then sends `bytes` more
// at once: nothing is echoed, every byte is read and dropped.
FloodRun MeasureFullLinerFlood(const std::string& veltrin, const BoardLayout& layout,
                               const BoardFolder& board, std::size_t bytes);

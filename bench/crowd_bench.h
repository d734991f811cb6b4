// Many doors on one board, each animating the save question, beside as many
// copies of the frame floor (a program that only waits a tick and writes a
// frame to both channels): their CPU in total and the frames each one sends.
#pragma once

#include <string>
#include <vector>

#include "bench/bench_boards.h"

struct CrowdRun {
  bool reached = false;
  double totalCpuPercent = 0;           // of one core, all doors together
  std::vector<double> framesPerSecond;  // one figure per door
};

struct CrowdPair {
  CrowdRun doors;
  CrowdRun floors;
};

// `count` doors animating the save question and, in the same window, `count`
// copies of the frame floor, each sending the door's frame every tick.
CrowdPair MeasureCrowdBesideFloors(const std::string& veltrin, const std::string& floor,
                                   const BoardLayout& layout, const BoardFolder& board,
                                   int count, int windowMs);

// One save-question frame as the door sends it, for the floor to send.
std::string SavePromptFrame(const BoardLayout& layout);

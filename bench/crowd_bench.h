// Many doors on one board, each animating the save question, against as many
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

CrowdRun MeasureCrowd(const std::string& veltrin, const BoardLayout& layout,
                      const BoardFolder& board, int doorCount, int windowMs);

// `count` copies of the frame floor, each sending `frame` every tick.
CrowdRun MeasureFloorCrowd(const std::string& floor, const BoardFolder& board,
                           const std::string& frame, int count, int windowMs);

// One save-question frame as the door sends it, for the floor to send.
std::string SavePromptFrame(const BoardLayout& layout);

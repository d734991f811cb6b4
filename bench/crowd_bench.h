// Many doors on one board, each animating the save question: their CPU in
// total and the frames each one sends.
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

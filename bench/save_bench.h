// A save: from the moment the door takes the caller's signature answer to
// the moment the new wall file is renamed into place, for one door alone or
// for several doors answering at the same moment on one board.
#pragma once

#include <string>
#include <vector>

#include "bench/bench_boards.h"

struct SaveRun {
  bool complete = false;                 // every door answered and every rename was seen
  std::vector<double> answerToRenameMs;  // one figure per door
  double answerSpreadMs = 0;             // first answer to last, across the doors
};

SaveRun MeasureSaves(const std::string& veltrin, const BoardLayout& layout, int doorCount);

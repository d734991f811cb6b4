// Start to menu drawn: a door started on a board until the caller has the
// whole menu, against the process floor (a trivial program started the same
// way, until it has ended).
#pragma once

#include <cstddef>
#include <string>

#include "bench/bench_boards.h"

struct StartRun {
  bool reached = false;  // the menu arrived in time
  double cpuMs = 0;      // the door's CPU time from its start to the menu
  double elapsedMs = 0;  // from the fork to the menu's last byte at the caller
  long peakRssKb = 0;     // VmHWM of the door at the menu; 0 for the floors
  std::size_t lineBytes = 0;
  std::size_t consoleBytes = 0;
};

StartRun RunStartToMenu(const std::string& veltrin, const BoardLayout& layout,
                        const BoardFolder& board);

// A trivial program, started with the same socket pair and pipes, run to its
// end.
StartRun RunProcessFloor(const std::string& program, const BoardFolder& board);

// A whole visit on the board (menu, liner, save, credits): its peak resident
// memory in KiB (VmHWM while the credits play), 0 when the visit did not end.
long VisitPeakRssKb(const std::string& veltrin, const BoardLayout& layout,
                    const BoardFolder& board);

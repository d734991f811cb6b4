// A whole visit with every key typed ahead (the menu's Enter, a liner, yes
// to the save, the signature, a key for the credits), against its floor: a
// program that is started the same way and writes the visit's bytes to each
// channel once. Also the visit's system calls, counted by strace.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "bench/bench_boards.h"

struct VisitRun {
  bool ended = false;    // the visit ended by itself with exit code 0
  double cpuMs = 0;      // the door's CPU time from its start to its end
  double elapsedMs = 0;  // from the fork to its end
  std::size_t lineBytes = 0;
  std::size_t consoleBytes = 0;
};

VisitRun RunTypedAheadVisit(const std::string& veltrin, const BoardFolder& board);

// The floor, `floor` being bench_visit_floor, writing as many bytes as the
// visit sent each channel.
VisitRun RunVisitFloor(const std::string& floor, const BoardFolder& board,
                       const VisitRun& visit);

// The system calls of one such visit under `strace`, its start included;
// nothing when strace is missing or the visit did not end.
std::optional<long> TracedVisitCalls(const std::string& strace, const std::string& veltrin,
                                     const BoardFolder& board);

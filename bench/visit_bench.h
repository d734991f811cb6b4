// A whole visit with every key typed ahead (the menu's Enter, a liner, yes
// to the save, the signature, a key for the credits), against two floors, each
// a program started the same way: one writes the visit's bytes to each channel
// once; the whole floor also writes the files the visit wrote (the wall, saved
// the durable way, and the log's and the history's lines, each appended once).
// Also the visit's system calls, counted by strace.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "bench/bench_boards.h"

struct VisitRun {
  bool ended = false;    // the visit ended by itself with exit code 0
  double cpuMs = 0;      // the door's CPU time from its start to its end
  double elapsedMs = 0;  // from the fork to its end
  long minorFaults = 0;
  std::size_t lineBytes = 0;
  std::size_t consoleBytes = 0;
  std::size_t wallBytes = 0;     // the wall file the visit saved
  std::size_t logBytes = 0;      // what the visit added to the log
  std::size_t historyBytes = 0;  // and to the history
};

VisitRun RunTypedAheadVisit(const std::string& veltrin, const BoardFolder& board);

// The floors, `floor` being bench_visit_floor: the channels' floor writes as
// many bytes as the visit sent each channel; the whole floor writes, besides,
// as many as it wrote to each file, in the board's folder.
VisitRun RunChannelFloor(const std::string& floor, const BoardFolder& board,
                         const VisitRun& visit);
VisitRun RunWholeFloor(const std::string& floor, const BoardFolder& board,
                       const VisitRun& visit);

// The system calls of one such visit under `strace`, its start included;
// nothing when strace is missing or the visit did not end.
std::optional<long> TracedVisitCalls(const std::string& strace, const std::string& veltrin,
                                     const BoardFolder& board);

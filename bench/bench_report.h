// The benchmark's figures, each a median over its runs, and the table rows
// that print them against the goals they are read against.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/bench_table.h"
#include "bench/frame_bench.h"
#include "bench/write_count.h"

struct StartFigures {
  double cpuMs = 0;
  double elapsedMs = 0;
  double peakRssKb = 0;
  double lineBytes = 0;
  double consoleBytes = 0;
  int runs = 0;  // runs that reached the menu
};

struct DrawFigures {
  std::string wall;  // which board
  StartFigures start;
  std::size_t sends = 0;                // SendText calls up to the menu
  std::optional<ChannelWrites> writes;  // median of the traced runs
};

// N doors animating against N copies of the frame floor, in the same run.
struct CrowdFigures {
  int doors = 0;
  int runs = 0;
  double doorCpuPercent = 0;
  double floorCpuPercent = 0;
  double ratio = 0;  // median over the runs of each run's doors / floors
  double framesMedian = 0;
  double framesLowest = 0;
};

// Another build of the door, run in turn with this one through the same visits.
struct OtherVisitFigures {
  std::string program;
  double cpuMs = 0;
  double ratio = 0;  // against the whole floor, run by run
};

struct BenchFigures {
  int startRuns = 0;
  StartFigures floorTrue;       // /bin/true
  StartFigures floorCxx;        // the trivial C++ program
  StartFigures floorCxxStatic;  // the same, linked statically as the door is
  std::vector<DrawFigures> draws;
  double visitPeakRssKb = 0;
  double menuCpuPercent = 0;
  double menuLimitsCpuPercent = 0;  // the same with the idle limit and time left armed
  double promptCpuPercent = 0;
  double promptFramesPerSecond = 0;
  int waitRuns = 0;
  std::vector<CrowdFigures> crowds;
  std::optional<FrameCalls> frameCalls;  // strace over the save question's frames
  int pauseRuns = 0;
  double keyToNextMs = 0;
  double hangUpToEndMs = 0;
  double signalToEndMs = 0;
  int floodRuns = 0;
  std::size_t floodBytes = 0;
  double floodUsPerByte = 0;
  double floodMbPerSecond = 0;
  // A whole visit with its keys typed ahead, against two floors: exec and the
  // visit's bytes written once to each channel; and exec and every byte the
  // visit writes, once each, the wall durably (the whole floor, the goal's).
  int visitRuns = 0;
  double visitCpuMs = 0;
  double visitElapsedMs = 0;
  double visitLineBytes = 0;
  double visitConsoleBytes = 0;
  double visitWallBytes = 0;
  double visitLogBytes = 0;
  double visitHistoryBytes = 0;
  double visitChannelFloorCpuMs = 0;
  double visitChannelRatio = 0;  // median over the runs of each run's visit / floor
  double visitFaults = 0;        // minor page faults, fork to end
  double visitFloorFaults = 0;
  double visitFloorCpuMs = 0;    // the whole floor
  double visitRatio = 0;
  std::optional<OtherVisitFigures> otherVisit;
  std::optional<long> visitCalls;  // strace over one visit
  double saveAloneMs = 0;
  int saveAloneRuns = 0;
  int saveOthers = 0;
  double saveCrowdMs = 0;
  double saveCrowdLongestMs = 0;
  double saveCrowdSpreadMs = 0;
  int saveCrowdRuns = 0;
};

std::vector<TableRow> ReportRows(const BenchFigures& figures);

// The crowd rows alone, for a run of the crowds only; the floor and start
// rows alone, for a run of the starts only.
std::vector<TableRow> CrowdReportRows(const BenchFigures& figures);
std::vector<TableRow> StartReportRows(const BenchFigures& figures);
std::vector<TableRow> VisitReportRows(const BenchFigures& figures);

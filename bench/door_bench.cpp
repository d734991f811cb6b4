// door_bench: runs the built door as a BBS host would and prints a table of
// figures, each the median of several runs: start to menu against the
// process floors, output per channel, memory, CPU while waiting and
// animating, system calls a frame, what ends a pause, a flood into a full
// liner, a whole visit with its keys typed ahead against exec and its channel
// bytes written once and against exec and every byte it writes written once
// (its wall saved durably, its log and history lines appended), 50 to 1,000
// doors at once against as many frame floors, saves alone and together. It
// prints; it never passes or fails a run on its timing.
//
//   door_bench           the full set of runs (a few minutes)
//   door_bench --quick   fewer and shorter runs, for a first look
//   door_bench --crowd   the crowds against the frame floors alone, 7 runs each
//   door_bench --start   start to menu against the process floors alone, 41 runs
//   door_bench --visit   the typed-ahead visit against its floors alone, 41 runs
//
// For profiling the visit: BENCH_NO_STRACE=1 leaves out its traced run (so a
// profiler sees only the measured ones), and BENCH_KEEP_STRACE=FILE keeps the
// traced run's system calls in FILE. BENCH_VS_DOOR=PROGRAM has another build
// of the door take its turn in each run of the visit, against the same floors,
// so a change is measured before and after side by side (the flood alone too).
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/bench_boards.h"
#include "bench/bench_report.h"
#include "bench/crowd_bench.h"
#include "bench/frame_bench.h"
#include "bench/idle_bench.h"
#include "bench/save_bench.h"
#include "bench/start_bench.h"
#include "bench/stats.h"
#include "bench/visit_bench.h"
#include "bench/write_count.h"

namespace {

const std::string kVeltrin = VELTRIN_PATH;
const std::string kTrivial = TRIVIAL_PATH;
const std::string kTrivialStatic = TRIVIAL_STATIC_PATH;
const std::string kFrameFloor = FRAME_FLOOR_PATH;
const std::string kVisitFloor = VISIT_FLOOR_PATH;
const std::string kTrue = "/bin/true";
const std::string kStrace = "/usr/bin/strace";

struct BenchPlan {
  int startRuns = 21;
  int tracedRuns = 3;
  int waitRuns = 3;
  int waitWindowMs = 3000;
  int crowdRuns = 5;
  std::vector<int> crowdSizes = {50, 100, 200, 1000};
  int crowdWindowMs = 3000;
  int pauseRuns = 5;
  int floodRuns = 3;
  std::size_t floodBytes = std::size_t{4} << 20;
  int visitRuns = 11;
  int saveAloneRuns = 7;
  int saveCrowdRuns = 5;
  int saveOthers = 8;
};

BenchPlan QuickPlan() {
  BenchPlan plan;
  plan.startRuns = 5;
  plan.tracedRuns = 1;
  plan.waitRuns = 1;
  plan.waitWindowMs = 1000;
  plan.crowdRuns = 3;
  plan.crowdSizes = {50, 200};
  plan.crowdWindowMs = 1000;
  plan.pauseRuns = 1;
  plan.floodRuns = 1;
  plan.floodBytes = std::size_t{1} << 20;
  plan.visitRuns = 3;
  plan.saveAloneRuns = 3;
  plan.saveCrowdRuns = 1;
  return plan;
}

StartFigures Summarise(const std::vector<StartRun>& runs) {
  std::vector<double> cpu, elapsed, rss, line, console;
  for (const StartRun& run : runs) {
    if (!run.reached) continue;
    cpu.push_back(run.cpuMs);
    elapsed.push_back(run.elapsedMs);
    rss.push_back(static_cast<double>(run.peakRssKb));
    line.push_back(static_cast<double>(run.lineBytes));
    console.push_back(static_cast<double>(run.consoleBytes));
  }
  return StartFigures{Median(cpu),  Median(elapsed), Median(rss),
                      Median(line), Median(console), static_cast<int>(cpu.size())};
}

// The floors and the door's starts take turns, so a slow patch of the
// machine weighs on all of them alike.
void MeasureStarts(const BenchPlan& plan, const std::vector<BoardLayout>& layouts,
                   const std::vector<BoardFolder>& boards, BenchFigures& figures) {
  std::vector<StartRun> floorTrue, floorCxx, floorStatic;
  std::vector<std::vector<StartRun>> doors(layouts.size());
  for (int run = 0; run < plan.startRuns; ++run) {
    floorTrue.push_back(RunProcessFloor(kTrue, boards[0]));
    floorCxx.push_back(RunProcessFloor(kTrivial, boards[0]));
    floorStatic.push_back(RunProcessFloor(kTrivialStatic, boards[0]));
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      doors[i].push_back(RunStartToMenu(kVeltrin, layouts[i], boards[i]));
    }
  }
  figures.startRuns = plan.startRuns;
  figures.floorTrue = Summarise(floorTrue);
  figures.floorCxx = Summarise(floorCxx);
  figures.floorCxxStatic = Summarise(floorStatic);
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    figures.draws.push_back(
        DrawFigures{layouts[i].name, Summarise(doors[i]), SendsToMenu(layouts[i]), std::nullopt});
  }
}

std::optional<ChannelWrites> MedianWrites(const std::vector<ChannelWrites>& runs) {
  if (runs.empty()) return std::nullopt;
  std::vector<double> console, line, other;
  for (const ChannelWrites& w : runs) {
    console.push_back(static_cast<double>(w.console));
    line.push_back(static_cast<double>(w.line));
    other.push_back(static_cast<double>(w.other));
  }
  return ChannelWrites{static_cast<long>(Median(console)), static_cast<long>(Median(line)),
                       static_cast<long>(Median(other))};
}

void MeasureWrites(const BenchPlan& plan, const std::vector<BoardLayout>& layouts,
                   const std::vector<BoardFolder>& boards, BenchFigures& figures) {
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    std::vector<ChannelWrites> runs;
    for (int run = 0; run < plan.tracedRuns; ++run) {
      auto writes = TracedWritesToMenu(kStrace, kVeltrin, layouts[i], boards[i]);
      if (writes) runs.push_back(*writes);
    }
    figures.draws[i].writes = MedianWrites(runs);
  }
}

void MeasureWaiting(const BenchPlan& plan, const BoardLayout& layout, const BoardFolder& board,
                    BenchFigures& figures) {
  std::vector<double> menu, menuLimits, prompt, frames;
  for (int run = 0; run < plan.waitRuns; ++run) {
    WaitRun atMenu = MeasureAtMenu(kVeltrin, layout, board, plan.waitWindowMs);
    if (atMenu.reached) menu.push_back(atMenu.cpuPercent);
    WaitRun withLimits = MeasureAtMenuWithLimits(kVeltrin, layout, board, plan.waitWindowMs);
    if (withLimits.reached) menuLimits.push_back(withLimits.cpuPercent);
    WaitRun atPrompt = MeasureSavePrompt(kVeltrin, layout, board, plan.waitWindowMs);
    if (atPrompt.reached) {
      prompt.push_back(atPrompt.cpuPercent);
      frames.push_back(atPrompt.framesPerSecond);
    }
  }
  figures.waitRuns = static_cast<int>(menu.size());
  figures.menuCpuPercent = Median(menu);
  figures.menuLimitsCpuPercent = Median(menuLimits);
  figures.promptCpuPercent = Median(prompt);
  figures.promptFramesPerSecond = Median(frames);
}

// The doors and the floor copies animate through the same window in each
// run, so a busy patch of the machine weighs on both alike.
void MeasureCrowds(const BenchPlan& plan, const BoardLayout& layout, const BoardFolder& board,
                   BenchFigures& figures) {
  for (int doors : plan.crowdSizes) {
    std::vector<double> cpu, floorCpu, ratios, frames, lowest;
    for (int run = 0; run < plan.crowdRuns; ++run) {
      CrowdPair pair = MeasureCrowdBesideFloors(kVeltrin, kFrameFloor, layout, board, doors,
                                                plan.crowdWindowMs);
      const CrowdRun& crowd = pair.doors;
      const CrowdRun& floor = pair.floors;
      if (!crowd.reached || !floor.reached) continue;
      cpu.push_back(crowd.totalCpuPercent);
      floorCpu.push_back(floor.totalCpuPercent);
      if (floor.totalCpuPercent > 0) ratios.push_back(crowd.totalCpuPercent / floor.totalCpuPercent);
      frames.push_back(Median(crowd.framesPerSecond));
      lowest.push_back(Smallest(crowd.framesPerSecond));
    }
    figures.crowds.push_back(CrowdFigures{doors, static_cast<int>(cpu.size()), Median(cpu),
                                          Median(floorCpu), Median(ratios), Median(frames),
                                          Smallest(lowest)});
  }
}

void MeasureFrames(const BenchPlan& plan, const BoardLayout& layout, const BoardFolder& board,
                   BenchFigures& figures) {
  figures.frameCalls = TracedFrameCalls(kStrace, kVeltrin, layout, board);
  std::vector<double> key, hangUp, signalled;
  for (int run = 0; run < plan.pauseRuns; ++run) {
    PauseEnds ends = MeasurePauseEnds(kVeltrin, layout, board);
    if (!ends.reached) continue;
    key.push_back(ends.keyToNextMs);
    hangUp.push_back(ends.hangUpToEndMs);
    signalled.push_back(ends.signalToEndMs);
  }
  figures.pauseRuns = static_cast<int>(key.size());
  figures.keyToNextMs = Median(key);
  figures.hangUpToEndMs = Median(hangUp);
  figures.signalToEndMs = Median(signalled);
  std::vector<double> perByte, rate;
  for (int run = 0; run < plan.floodRuns; ++run) {
    FloodRun flood = MeasureFullLinerFlood(kVeltrin, layout, board, plan.floodBytes);
    if (!flood.reached) continue;
    perByte.push_back(flood.cpuUsPerByte);
    rate.push_back(flood.mbPerSecond);
  }
  figures.floodRuns = static_cast<int>(perByte.size());
  figures.floodBytes = plan.floodBytes;
  figures.floodUsPerByte = Median(perByte);
  figures.floodMbPerSecond = Median(rate);
}

// The other build BENCH_VS_DOOR names, as a whole path (the door runs in
// the board's folder, so a relative one is made whole first); empty when
// none is named or it is not there.
std::string OtherDoor() {
  const char* named = getenv("BENCH_VS_DOOR");
  char* whole = named ? realpath(named, nullptr) : nullptr;
  std::string other = whole ? whole : "";
  free(whole);
  return other;
}

// The visit and its floors take turns, as the starts and theirs do.
void MeasureVisits(const BenchPlan& plan, const BoardFolder& board, BenchFigures& figures) {
  std::vector<double> cpu, elapsed, line, console, wall, log, history;
  std::vector<double> channelCpu, channelRatios, floorCpu, ratios, otherCpu, otherRatios;
  std::vector<double> faults, floorFaults;
  const std::string other = OtherDoor();
  for (int run = 0; run < plan.visitRuns; ++run) {
    VisitRun visit = RunTypedAheadVisit(kVeltrin, board);
    if (!visit.ended) continue;
    VisitRun channels = RunChannelFloor(kVisitFloor, board, visit);
    VisitRun whole = RunWholeFloor(kVisitFloor, board, visit);
    if (!channels.ended || channels.cpuMs <= 0 || !whole.ended || whole.cpuMs <= 0) continue;
    if (!other.empty()) {
      VisitRun then = RunTypedAheadVisit(other, board);
      if (!then.ended) continue;
      otherCpu.push_back(then.cpuMs);
      otherRatios.push_back(then.cpuMs / whole.cpuMs);
    }
    cpu.push_back(visit.cpuMs);
    elapsed.push_back(visit.elapsedMs);
    line.push_back(static_cast<double>(visit.lineBytes));
    console.push_back(static_cast<double>(visit.consoleBytes));
    wall.push_back(static_cast<double>(visit.wallBytes));
    log.push_back(static_cast<double>(visit.logBytes));
    history.push_back(static_cast<double>(visit.historyBytes));
    channelCpu.push_back(channels.cpuMs);
    channelRatios.push_back(visit.cpuMs / channels.cpuMs);
    floorCpu.push_back(whole.cpuMs);
    ratios.push_back(visit.cpuMs / whole.cpuMs);
    faults.push_back(static_cast<double>(visit.minorFaults));
    floorFaults.push_back(static_cast<double>(whole.minorFaults));
  }
  figures.visitRuns = static_cast<int>(cpu.size());
  figures.visitCpuMs = Median(cpu);
  figures.visitElapsedMs = Median(elapsed);
  figures.visitLineBytes = Median(line);
  figures.visitConsoleBytes = Median(console);
  figures.visitWallBytes = Median(wall);
  figures.visitLogBytes = Median(log);
  figures.visitHistoryBytes = Median(history);
  figures.visitChannelFloorCpuMs = Median(channelCpu);
  figures.visitChannelRatio = Median(channelRatios);
  figures.visitFloorCpuMs = Median(floorCpu);
  figures.visitRatio = Median(ratios);
  figures.visitFaults = Median(faults);
  figures.visitFloorFaults = Median(floorFaults);
  if (!other.empty()) {
    figures.otherVisit = OtherVisitFigures{getenv("BENCH_VS_DOOR"), Median(otherCpu), Median(otherRatios)};
  }
  if (!getenv("BENCH_NO_STRACE")) figures.visitCalls = TracedVisitCalls(kStrace, kVeltrin, board);
}

// The 4 MiB flood alone, 9 runs, taking turns with BENCH_VS_DOOR's build
// when it is named: each run's CPU a byte, then the medians.
void MeasureFloods(const BoardLayout& layout, const BoardFolder& board) {
  const std::string other = OtherDoor();
  std::vector<double> these, others;
  for (int run = 0; run < 9; ++run) {
    FloodRun flood = MeasureFullLinerFlood(kVeltrin, layout, board, std::size_t{4} << 20);
    if (flood.reached) these.push_back(flood.cpuUsPerByte);
    if (other.empty()) continue;
    FloodRun then = MeasureFullLinerFlood(other, layout, board, std::size_t{4} << 20);
    if (then.reached) others.push_back(then.cpuUsPerByte);
  }
  std::printf("flood of 4 MiB into a full liner, door CPU a byte: %.3f us/B (%zu runs)\n",
              Median(these), these.size());
  if (!other.empty()) {
    std::printf("  the same, %s: %.3f us/B (%zu runs)\n", other.c_str(), Median(others),
                others.size());
  }
}

// A thousand doors hold four descriptors each here, beyond the usual soft
// limit of 1,024: it is raised as far as the hard one allows.
void AllowManyDescriptors() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

void MeasureSaving(const BenchPlan& plan, const BoardLayout& layout, BenchFigures& figures) {
  std::vector<double> alone, together, spread;
  for (int run = 0; run < plan.saveAloneRuns; ++run) {
    SaveRun save = MeasureSaves(kVeltrin, layout, 1);
    if (save.complete) alone.push_back(save.answerToRenameMs[0]);
  }
  int crowdRuns = 0;
  for (int run = 0; run < plan.saveCrowdRuns; ++run) {
    SaveRun save = MeasureSaves(kVeltrin, layout, plan.saveOthers + 1);
    if (!save.complete) continue;
    ++crowdRuns;
    together.insert(together.end(), save.answerToRenameMs.begin(), save.answerToRenameMs.end());
    spread.push_back(save.answerSpreadMs);
  }
  figures.saveAloneRuns = static_cast<int>(alone.size());
  figures.saveAloneMs = Median(alone);
  figures.saveOthers = plan.saveOthers;
  figures.saveCrowdRuns = crowdRuns;
  figures.saveCrowdMs = Median(together);
  figures.saveCrowdLongestMs = Largest(together);
  figures.saveCrowdSpreadMs = Median(spread);
}

std::string CpuModel() {
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown CPU";
}

void Progress(const char* stage) {
  std::fprintf(stderr, "  %s...\n", stage);
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  bool crowdOnly = argc > 1 && std::strcmp(argv[1], "--crowd") == 0;
  bool startOnly = argc > 1 && std::strcmp(argv[1], "--start") == 0;
  bool visitOnly = argc > 1 && std::strcmp(argv[1], "--visit") == 0;
  bool floodOnly = argc > 1 && std::strcmp(argv[1], "--flood") == 0;
  BenchPlan plan = quick ? QuickPlan() : BenchPlan{};
  signal(SIGPIPE, SIG_IGN);
  AllowManyDescriptors();
  if (floodOnly) {
    BoardLayout layout = DefaultBoardLayout();
    BoardFolder board = LayOutBoard(layout);
    MeasureFloods(layout, board);
    RemoveBoard(board);
    return 0;
  }
  if (visitOnly) {
    plan.visitRuns = 41;
    BoardFolder board = LayOutBoard(DefaultBoardLayout());
    BenchFigures figures;
    MeasureVisits(plan, board, figures);
    RemoveBoard(board);
    std::printf("%s", FormatTable(VisitReportRows(figures)).c_str());
    return 0;
  }
  if (crowdOnly) {
    plan.crowdRuns = 7;
    BoardLayout layout = DefaultBoardLayout();
    BoardFolder board = LayOutBoard(layout);
    BenchFigures figures;
    MeasureCrowds(plan, layout, board, figures);
    RemoveBoard(board);
    std::printf("%s", FormatTable(CrowdReportRows(figures)).c_str());
    return 0;
  }
  std::vector<BoardLayout> layouts = {DefaultBoardLayout(), FullBoardLayout(),
                                      LargeBackgroundLayout()};
  std::vector<BoardFolder> boards;
  for (const BoardLayout& layout : layouts) boards.push_back(LayOutBoard(layout));

  BenchFigures figures;
  Progress("start to menu and the process floor");
  if (startOnly) plan.startRuns = 41;
  MeasureStarts(plan, layouts, boards, figures);
  if (startOnly) {
    for (const BoardFolder& board : boards) RemoveBoard(board);
    std::printf("%s", FormatTable(StartReportRows(figures)).c_str());
    return 0;
  }
  Progress("write system calls (strace)");
  MeasureWrites(plan, layouts, boards, figures);
  Progress("a whole visit's memory");
  figures.visitPeakRssKb = static_cast<double>(VisitPeakRssKb(kVeltrin, layouts[1], boards[1]));
  Progress("waiting at the menu and animating the save prompt");
  MeasureWaiting(plan, layouts[0], boards[0], figures);
  Progress("system calls a frame (strace), what ends a pause, a flood into a full liner");
  MeasureFrames(plan, layouts[0], boards[0], figures);
  Progress("a whole visit with its keys typed ahead, and its floor");
  MeasureVisits(plan, boards[0], figures);
  Progress("many doors animating, and as many frame floors");
  MeasureCrowds(plan, layouts[0], boards[0], figures);
  Progress("saves, alone and together");
  MeasureSaving(plan, layouts[0], figures);
  for (const BoardFolder& board : boards) RemoveBoard(board);

  std::printf("veltrin benchmark: %s, %ld cores; figures are medians of the runs shown\n",
              CpuModel().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("%s", FormatTable(ReportRows(figures)).c_str());
  return 0;
}

// Goals: waiting at the menu under 0.1% of a core; start to menu under twice
// the process floor's CPU, and under twice a static trivial program's; at most
// one write per SendText per channel; peak resident memory 4 MiB or less; 50
// doors animating under 10% of one core; 200 doors within 1.10 times as many
// copies of the frame floor; 3 system calls a frame; a flood into a full
// liner at most 0.5 us of CPU a byte; a whole visit with its keys typed ahead
// within 1.6 times its floor, in at most 450 system calls.
#include "bench/bench_report.h"

namespace {

// Turns a BenchFigures into table rows, grouped by subject, and judges the figures that have a
// goal. The Add functions append to one shared vector, so the order of the calls is the order of
// the printed table. Rows without a goal carry an empty goal text and Verdict::None; the others go
// through GoalRow, or are set to NotMet when the count could not be taken. The goal texts in the
// rows are written out by hand, so a changed constant needs its text changed too.
constexpr double kMenuCpuGoal = 0.1;   // percent of a core
// Serves two rows in AddStartRows, the one against /bin/true and the one against the static
// program.
constexpr double kFloorRatioGoal = 2;  // times the process floor's CPU
constexpr double kPeakRssGoalKb = 4096;
constexpr double kCrowdCpuGoal = 10;  // percent of one core, 50 doors together
// Compared for equality with a crowd's size: a crowd of 49 or 51 doors is printed without this
// goal. The 200 below works the same way.
constexpr int kCrowdCpuGoalDoors = 50;
constexpr double kCrowdFloorGoal = 1.10;  // times the frame floor, 200 doors
constexpr int kCrowdFloorGoalDoors = 200;
constexpr double kFrameCallsGoal = 3;
constexpr double kFloodGoalUs = 0.5;
constexpr double kVisitFloorGoal = 1.6;  // times exec plus every byte of the visit written once
constexpr long kVisitCallsGoal = 450;

// The digits are chosen from the unrounded value: 9.5 gives "9.50 ms" and 12.34 gives "12.3 ms".
std::string Ms(double ms) {
  return Fixed(ms, ms < 10 ? 2 : 1) + " ms";
}
std::string MiB(double kb) {
  return Fixed(kb / 1024, 2) + " MiB";
}
// A share of one core, and the same as CPU milliseconds per second.
std::string Percent(double p) {
  // Small shares get more digits so that they do not print as zero: 0.005 becomes "0.0050 % of a
  // core (0.0500 ms/s)", and 25 becomes "25.00 % of a core (250.00 ms/s)". The factor 10 holds
  // because one percent of a second is 10 ms.
  int decimals = p < 0.01 ? 4 : (p < 1 ? 3 : 2);
  return Fixed(p, decimals) + " % of a core (" + Fixed(p * 10, decimals) + " ms/s)";
}
// Begins with a space, so callers append it straight to the figure's name.
std::string Runs(int runs) {
  return " (" + std::to_string(runs) + " runs)";
}

// These rows have no goal of their own; they print the CPU times that AddStartRows divides by.
void AddFloorRows(std::vector<TableRow>& rows, const BenchFigures& f) {
  rows.push_back({"process floor, /bin/true: CPU, elapsed" + Runs(f.floorTrue.runs),
                  Ms(f.floorTrue.cpuMs) + ", " + Ms(f.floorTrue.elapsedMs), "", Verdict::None});
  rows.push_back({"process floor, trivial C++ program: CPU, elapsed" + Runs(f.floorCxx.runs),
                  Ms(f.floorCxx.cpuMs) + ", " + Ms(f.floorCxx.elapsedMs), "", Verdict::None});
  rows.push_back({"process floor, the same linked statically: CPU, elapsed" +
                      Runs(f.floorCxxStatic.runs),
                  Ms(f.floorCxxStatic.cpuMs) + ", " + Ms(f.floorCxxStatic.elapsedMs), "",
                  Verdict::None});
}

void AddStartRows(std::vector<TableRow>& rows, const BenchFigures& f, const DrawFigures& d) {
  const StartFigures& s = d.start;
  rows.push_back({"start to menu drawn, " + d.wall + ": door CPU, elapsed" + Runs(s.runs),
                  Ms(s.cpuMs) + ", " + Ms(s.elapsedMs), "", Verdict::None});
  // A floor that was not measured has 0 ms, and the ratio then stays 0 instead of dividing by it.
  // The goal asks for a ratio above 0, so such a row reads as not met. With 1.5 ms for the door
  // and 1.0 ms for the floor the ratio is 1.50 and the goal is met; exactly 2 is not.
  double toTrue = f.floorTrue.cpuMs > 0 ? s.cpuMs / f.floorTrue.cpuMs : 0;
  double toCxx = f.floorCxx.cpuMs > 0 ? s.cpuMs / f.floorCxx.cpuMs : 0;
  rows.push_back(GoalRow("  CPU against the process floor (/bin/true)", Fixed(toTrue, 2) + " x",
                         "< 2 x", toTrue > 0 && toTrue < kFloorRatioGoal));
  // Printed for comparison only: the goals are set against /bin/true and the static program.
  rows.push_back(
      {"  CPU against the trivial C++ program", Fixed(toCxx, 2) + " x", "", Verdict::None});
  double toStatic = f.floorCxxStatic.cpuMs > 0 ? s.cpuMs / f.floorCxxStatic.cpuMs : 0;
  rows.push_back(GoalRow("  CPU against the static trivial program", Fixed(toStatic, 2) + " x",
                         "< 2 x", toStatic > 0 && toStatic < kFloorRatioGoal));
}

void AddChannelRow(std::vector<TableRow>& rows, const DrawFigures& d, const std::string& channel,
                   double bytes, std::optional<long> writes) {
  std::string figure = "draw, " + d.wall + ", " + channel + ": bytes, writes per SendText";
  // Without a trace the byte count is still known and printed, but the verdict is NotMet, not
  // None, so a run without strace cannot pass for one that reached the goal.
  if (!writes) {
    rows.push_back(
        {figure, Fixed(bytes, 0) + " B, writes not counted (no strace)", "<= 1", Verdict::NotMet});
    return;
  }
  // The cast keeps the fraction that decides the verdict: 30 writes for 29 sends is 1.034 and
  // misses the goal, where whole-number division would give 1 and meet it.
  double perSend = d.sends > 0 ? static_cast<double>(*writes) / d.sends : 0;
  rows.push_back(GoalRow(figure,
                         Fixed(bytes, 0) + " B, " + std::to_string(*writes) + " writes / " +
                             std::to_string(d.sends) + " sends = " + Fixed(perSend, 3),
                         "<= 1", perSend <= 1));
}

void AddDrawRows(std::vector<TableRow>& rows, const DrawFigures& d) {
  // Both stay empty when the draw was not traced, which sends both channels down AddChannelRow's
  // uncounted path. The byte counts come from the start figures and do not depend on the trace.
  std::optional<long> console, line;
  if (d.writes) {
    console = d.writes->console;
    line = d.writes->line;
  }
  AddChannelRow(rows, d, "console", d.start.consoleBytes, console);
  AddChannelRow(rows, d, "line (fd 3)", d.start.lineBytes, line);
  // Appears only when the trace saw such writes, so the number of rows per board can vary.
  if (d.writes && d.writes->other > 0) {
    rows.push_back({"draw, " + d.wall + ": writes on other descriptors",
                    std::to_string(d.writes->other), "", Verdict::None});
  }
}

void AddMemoryRows(std::vector<TableRow>& rows, const BenchFigures& f) {
  for (const DrawFigures& d : f.draws) {
    // The comparison is in KB, with 4096 KB itself still within the goal; only the printed cell is
    // in MiB. A peak of 0 means nothing was read and counts as not met.
    rows.push_back(GoalRow("peak resident memory, " + d.wall + " at the menu",
                           MiB(d.start.peakRssKb), "<= 4 MiB",
                           d.start.peakRssKb > 0 && d.start.peakRssKb <= kPeakRssGoalKb));
  }
  rows.push_back(GoalRow("peak resident memory, whole visit with a save (full wall)",
                         MiB(f.visitPeakRssKb), "<= 4 MiB",
                         f.visitPeakRssKb > 0 && f.visitPeakRssKb <= kPeakRssGoalKb));
}

// Prints four rows for one crowd size. The size picks the goal: 50 doors are judged on total CPU,
// 200 on the ratio to the floors, and other sizes on neither. The CPU is summed over the doors, so
// it can pass 100 % of a core.
void AddCrowdRows(std::vector<TableRow>& rows, const CrowdFigures& c) {
  std::string doors = std::to_string(c.doors) + " doors animating";
  if (c.doors == kCrowdCpuGoalDoors) {
    rows.push_back(GoalRow(doors + ": total CPU" + Runs(c.runs), Percent(c.doorCpuPercent),
                           "< 10 %", c.doorCpuPercent < kCrowdCpuGoal));
  } else {
    rows.push_back({doors + ": total CPU" + Runs(c.runs), Percent(c.doorCpuPercent), "",
                    Verdict::None});
  }
  rows.push_back({"  " + std::to_string(c.doors) + " frame floors in the same runs",
                  Percent(c.floorCpuPercent), "", Verdict::None});
  // The median of each run's own ratio, not the quotient of the two percentages printed above, so
  // dividing those by hand may give a slightly different number.
  double ratio = c.ratio;
  std::string figure = "  doors against the frame floor (each run's ratio)";
  if (c.doors == kCrowdFloorGoalDoors) {
    rows.push_back(GoalRow(figure, Fixed(ratio, 2) + " x", "<= 1.10 x",
                           ratio > 0 && ratio <= kCrowdFloorGoal));
  } else {
    rows.push_back({figure, Fixed(ratio, 2) + " x", "", Verdict::None});
  }
  rows.push_back({"  frames each door sent per second",
                  Fixed(c.framesMedian, 1) + " median, " + Fixed(c.framesLowest, 1) + " lowest",
                  "", Verdict::None});
}

void AddWaitRows(std::vector<TableRow>& rows, const BenchFigures& f) {
  rows.push_back(GoalRow("waiting at the menu: CPU" + Runs(f.waitRuns), Percent(f.menuCpuPercent),
                         "< 0.1 %", f.menuCpuPercent < kMenuCpuGoal));
  rows.push_back(GoalRow("waiting at the menu, idle limit and time left armed: CPU" +
                             Runs(f.waitRuns),
                         Percent(f.menuLimitsCpuPercent), "< 0.1 %",
                         f.menuLimitsCpuPercent < kMenuCpuGoal));
  rows.push_back(
      {"animating the save prompt: CPU, frames" + Runs(f.waitRuns),
       Percent(f.promptCpuPercent) + ", " + Fixed(f.promptFramesPerSecond, 1) + " frames/s", "",
       Verdict::None});
  if (f.frameCalls) {
    std::string calls;
    // Lists each system call with its average per frame, as "name 1.00, name 0.50". The 1.0 forces
    // a floating-point division: 50 calls in 100 frames must give 0.50, not 0. The verdict uses
    // perFrame, not the sum of these rounded parts.
    for (const auto& [name, count] : f.frameCalls->byName) {
      calls += (calls.empty() ? "" : ", ") + name + " " + Fixed(1.0 * count / f.frameCalls->frames, 2);
    }
    rows.push_back(GoalRow("animating: system calls a frame (strace, " +
                               std::to_string(f.frameCalls->frames) + " frames)",
                           Fixed(f.frameCalls->perFrame, 2) + " (" + calls + ")", "<= 3",
                           f.frameCalls->perFrame <= kFrameCallsGoal));
  } else {
    rows.push_back({"animating: system calls a frame", "not counted (no strace)", "<= 3",
                    Verdict::NotMet});
  }
  // The crowds are added here, so ReportRows must not add them again; CrowdReportRows calls
  // AddCrowdRows itself for a run of crowds only.
  for (const CrowdFigures& c : f.crowds) AddCrowdRows(rows, c);
}

void AddPauseRows(std::vector<TableRow>& rows, const BenchFigures& f) {
  // The run count is printed on this row only, not on the two that follow.
  rows.push_back({"save question: answer mid-pause to the next prompt's first frame" +
                      Runs(f.pauseRuns),
                  Ms(f.keyToNextMs), "", Verdict::None});
  rows.push_back({"save question: caller hangs up mid-pause, to the door's end",
                  Ms(f.hangUpToEndMs), "", Verdict::None});
  rows.push_back(
      {"save question: SIGHUP mid-pause, to the door's end", Ms(f.signalToEndMs), "", Verdict::None});
}

void AddFloodRow(std::vector<TableRow>& rows, const BenchFigures& f) {
  // The size is printed in whole MiB of 1048576 bytes, so 4194304 bytes reads as "4 MiB".
  std::string figure = "flood of " + Fixed(f.floodBytes / 1048576.0, 0) +
                       " MiB into a full liner: door CPU a byte, intake" + Runs(f.floodRuns);
  // Without the check on the runs, a flood that was never measured would keep its 0 us a byte and
  // meet the goal.
  rows.push_back(GoalRow(figure,
                         Fixed(f.floodUsPerByte, 3) + " us/B, " + Fixed(f.floodMbPerSecond, 1) +
                             " MB/s",
                         "<= 0.5 us/B", f.floodRuns > 0 && f.floodUsPerByte <= kFloodGoalUs));
}

// Sets the visit against two floors, each followed by its ratio: first the bytes of the two
// channels alone, then those plus the saved files. Only the ratio to the whole floor has a goal.
// The leading spaces in the names show which row a figure belongs under.
void AddVisitRows(std::vector<TableRow>& rows, const BenchFigures& f) {
  rows.push_back({"whole visit, keys typed ahead: door CPU, elapsed" + Runs(f.visitRuns),
                  Ms(f.visitCpuMs) + ", " + Ms(f.visitElapsedMs), "", Verdict::None});
  rows.push_back({"  channels' floor: started alike, writes " + Fixed(f.visitLineBytes, 0) +
                      " B and " + Fixed(f.visitConsoleBytes, 0) + " B once each: CPU",
                  Ms(f.visitChannelFloorCpuMs), "", Verdict::None});
  rows.push_back({"    visit against the channels' floor (each run's ratio)",
                  Fixed(f.visitChannelRatio, 2) + " x", "", Verdict::None});
  rows.push_back({"  whole floor: also the " + Fixed(f.visitWallBytes, 0) + " B wall saved, " +
                      Fixed(f.visitLogBytes, 0) + " B log, " + Fixed(f.visitHistoryBytes, 0) +
                      " B history: CPU",
                  Ms(f.visitFloorCpuMs), "", Verdict::None});
  // The verdict uses the unrounded ratio: 1.604 prints as "1.60 x" and is still not met. A ratio
  // of 0, left when nothing was measured, is not met either.
  rows.push_back(GoalRow("    visit against its whole floor (each run's ratio)",
                         Fixed(f.visitRatio, 2) + " x", "<= 1.6 x",
                         f.visitRatio > 0 && f.visitRatio <= kVisitFloorGoal));
  rows.push_back({"    page faults (minor, fork to end): the visit, its whole floor",
                  Fixed(f.visitFaults, 0) + ", " + Fixed(f.visitFloorFaults, 0), "",
                  Verdict::None});
  // A missing second build drops its row, while a missing system call count below keeps its row
  // and reads as not met, because that figure has a goal.
  if (f.otherVisit) {
    rows.push_back({"  the same visit by " + f.otherVisit->program + ": CPU, against the whole floor",
                    Ms(f.otherVisit->cpuMs) + ", " + Fixed(f.otherVisit->ratio, 2) + " x", "",
                    Verdict::None});
  }
  if (f.visitCalls) {
    rows.push_back(GoalRow("  system calls of the visit, start to end (strace)",
                           std::to_string(*f.visitCalls), "<= 450",
                           *f.visitCalls <= kVisitCallsGoal));
  } else {
    rows.push_back({"  system calls of the visit", "not counted (no strace)", "<= 450",
                    Verdict::NotMet});
  }
}

void AddSaveRows(std::vector<TableRow>& rows, const BenchFigures& f) {
  rows.push_back({"save, alone: answer to file renamed" + Runs(f.saveAloneRuns), Ms(f.saveAloneMs),
                  "", Verdict::None});
  // The median and the longest time share a cell, so one slow save among many stays visible beside
  // the typical one.
  rows.push_back({"save, with " + std::to_string(f.saveOthers) +
                      " others at once: answer to renamed" + Runs(f.saveCrowdRuns),
                  Ms(f.saveCrowdMs) + " median, " + Ms(f.saveCrowdLongestMs) + " longest", "",
                  Verdict::None});
  rows.push_back({"  answers of the doors saving at once lay apart by",
                  Ms(f.saveCrowdSpreadMs) + " (median)", "", Verdict::None});
}

}  // namespace

std::vector<TableRow> CrowdReportRows(const BenchFigures& f) {
  std::vector<TableRow> rows;
  for (const CrowdFigures& c : f.crowds) AddCrowdRows(rows, c);
  return rows;
}

// Leaves out the draw rows, so a run of the starts alone needs no traced writes to fill its table.
std::vector<TableRow> StartReportRows(const BenchFigures& f) {
  std::vector<TableRow> rows;
  AddFloorRows(rows, f);
  for (const DrawFigures& d : f.draws) AddStartRows(rows, f, d);
  return rows;
}

std::vector<TableRow> VisitReportRows(const BenchFigures& f) {
  std::vector<TableRow> rows;
  AddVisitRows(rows, f);
  return rows;
}

std::vector<TableRow> ReportRows(const BenchFigures& f) {
  std::vector<TableRow> rows;
  AddFloorRows(rows, f);
  // Two loops instead of one, so that the start rows of all boards stand together before the draw
  // rows of the first.
  for (const DrawFigures& d : f.draws) AddStartRows(rows, f, d);
  for (const DrawFigures& d : f.draws) AddDrawRows(rows, d);
  AddMemoryRows(rows, f);
  AddWaitRows(rows, f);
  AddPauseRows(rows, f);
  AddFloodRow(rows, f);
  AddVisitRows(rows, f);
  AddSaveRows(rows, f);
  return rows;
}

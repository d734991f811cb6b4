// Goals: waiting at the menu under 0.1% of a core; start to menu under twice
// the process floor's CPU; at most one write per SendText per channel; peak
// resident memory 4 MiB or less; 50 doors animating under 10% of one core.
#include "bench/bench_report.h"

namespace {

constexpr double kMenuCpuGoal = 0.1;   // percent of a core
constexpr double kFloorRatioGoal = 2;  // times the process floor's CPU
constexpr double kPeakRssGoalKb = 4096;
constexpr double kCrowdCpuGoal = 10;  // percent of one core, all doors

std::string Ms(double ms) {
  return Fixed(ms, ms < 10 ? 2 : 1) + " ms";
}
std::string MiB(double kb) {
  return Fixed(kb / 1024, 2) + " MiB";
}
// A share of one core, and the same as CPU milliseconds per second.
std::string Percent(double p) {
  int decimals = p < 0.01 ? 4 : (p < 1 ? 3 : 2);
  return Fixed(p, decimals) + " % of a core (" + Fixed(p * 10, decimals) + " ms/s)";
}
std::string Runs(int runs) {
  return " (" + std::to_string(runs) + " runs)";
}

void AddFloorRows(std::vector<TableRow>& rows, const BenchFigures& f) {
  rows.push_back({"process floor, /bin/true: CPU, elapsed" + Runs(f.floorTrue.runs),
                  Ms(f.floorTrue.cpuMs) + ", " + Ms(f.floorTrue.elapsedMs), "", Verdict::None});
  rows.push_back({"process floor, trivial C++ program: CPU, elapsed" + Runs(f.floorCxx.runs),
                  Ms(f.floorCxx.cpuMs) + ", " + Ms(f.floorCxx.elapsedMs), "", Verdict::None});
}

void AddStartRows(std::vector<TableRow>& rows, const BenchFigures& f, const DrawFigures& d) {
  const StartFigures& s = d.start;
  rows.push_back({"start to menu drawn, " + d.wall + ": door CPU, elapsed" + Runs(s.runs),
                  Ms(s.cpuMs) + ", " + Ms(s.elapsedMs), "", Verdict::None});
  double toTrue = f.floorTrue.cpuMs > 0 ? s.cpuMs / f.floorTrue.cpuMs : 0;
  double toCxx = f.floorCxx.cpuMs > 0 ? s.cpuMs / f.floorCxx.cpuMs : 0;
  rows.push_back(GoalRow("  CPU against the process floor (/bin/true)", Fixed(toTrue, 2) + " x",
                         "< 2 x", toTrue > 0 && toTrue < kFloorRatioGoal));
  rows.push_back(
      {"  CPU against the trivial C++ program", Fixed(toCxx, 2) + " x", "", Verdict::None});
}

void AddChannelRow(std::vector<TableRow>& rows, const DrawFigures& d, const std::string& channel,
                   double bytes, std::optional<long> writes) {
  std::string figure = "draw, " + d.wall + ", " + channel + ": bytes, writes per SendText";
  if (!writes) {
    rows.push_back(
        {figure, Fixed(bytes, 0) + " B, writes not counted (no strace)", "<= 1", Verdict::NotMet});
    return;
  }
  double perSend = d.sends > 0 ? static_cast<double>(*writes) / d.sends : 0;
  rows.push_back(GoalRow(figure,
                         Fixed(bytes, 0) + " B, " + std::to_string(*writes) + " writes / " +
                             std::to_string(d.sends) + " sends = " + Fixed(perSend, 3),
                         "<= 1", perSend <= 1));
}

void AddDrawRows(std::vector<TableRow>& rows, const DrawFigures& d) {
  std::optional<long> console, line;
  if (d.writes) {
    console = d.writes->console;
    line = d.writes->line;
  }
  AddChannelRow(rows, d, "console (fd 1)", d.start.consoleBytes, console);
  AddChannelRow(rows, d, "line (fd 3)", d.start.lineBytes, line);
  if (d.writes && d.writes->other > 0) {
    rows.push_back({"draw, " + d.wall + ": writes on other descriptors",
                    std::to_string(d.writes->other), "", Verdict::None});
  }
}

void AddMemoryRows(std::vector<TableRow>& rows, const BenchFigures& f) {
  for (const DrawFigures& d : f.draws) {
    rows.push_back(GoalRow("peak resident memory, " + d.wall + " at the menu",
                           MiB(d.start.peakRssKb), "<= 4 MiB",
                           d.start.peakRssKb > 0 && d.start.peakRssKb <= kPeakRssGoalKb));
  }
  rows.push_back(GoalRow("peak resident memory, whole visit with a save (full wall)",
                         MiB(f.visitPeakRssKb), "<= 4 MiB",
                         f.visitPeakRssKb > 0 && f.visitPeakRssKb <= kPeakRssGoalKb));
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
  std::string doors = std::to_string(f.crowdDoors) + " doors animating";
  rows.push_back(GoalRow(doors + ": total CPU" + Runs(f.crowdRuns), Percent(f.crowdCpuPercent),
                         "< 10 %", f.crowdCpuPercent < kCrowdCpuGoal));
  rows.push_back(
      {doors + ": frames each sent per second",
       Fixed(f.crowdFramesMedian, 1) + " median, " + Fixed(f.crowdFramesLowest, 1) + " lowest", "",
       Verdict::None});
}

void AddSaveRows(std::vector<TableRow>& rows, const BenchFigures& f) {
  rows.push_back({"save, alone: answer to file renamed" + Runs(f.saveAloneRuns), Ms(f.saveAloneMs),
                  "", Verdict::None});
  rows.push_back({"save, with " + std::to_string(f.saveOthers) +
                      " others at once: answer to renamed" + Runs(f.saveCrowdRuns),
                  Ms(f.saveCrowdMs) + " median, " + Ms(f.saveCrowdLongestMs) + " longest", "",
                  Verdict::None});
  rows.push_back({"  answers of the doors saving at once lay apart by",
                  Ms(f.saveCrowdSpreadMs) + " (median)", "", Verdict::None});
}

}  // namespace

std::vector<TableRow> ReportRows(const BenchFigures& f) {
  std::vector<TableRow> rows;
  AddFloorRows(rows, f);
  for (const DrawFigures& d : f.draws) AddStartRows(rows, f, d);
  for (const DrawFigures& d : f.draws) AddDrawRows(rows, d);
  AddMemoryRows(rows, f);
  AddWaitRows(rows, f);
  AddSaveRows(rows, f);
  return rows;
}

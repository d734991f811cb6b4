// The printed table: one row per figure, with the goal it is read against
// and whether this run reaches it. Formatting only; no measuring here.
#pragma once

#include <string>
#include <vector>

enum class Verdict { None, Met, NotMet };

struct TableRow {
  std::string figure;
  std::string measured;
  std::string goal;  // empty when the figure has none
  Verdict verdict = Verdict::None;
};

// A row whose verdict is `met` read as Met or NotMet.
TableRow GoalRow(std::string figure, std::string measured, std::string goal, bool met);

std::string FormatTable(const std::vector<TableRow>& rows);

// A number with `decimals` digits after the point.
std::string Fixed(double value, int decimals);

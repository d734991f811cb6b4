// Columns padded to their widest cell, a rule under the heading.
#include "bench/bench_table.h"

#include <algorithm>
#include <cstdio>

namespace {

// Lays rows out as plain text in four columns: figure, measured, goal and verdict. FormatTable
// first gathers the heading and all rows as cells, since the widths must be known before the first
// line is written, and then RowText pads and joins each line.
std::string VerdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::Met: return "met";
    case Verdict::NotMet: return "NOT MET";
    case Verdict::None: break;
  }
  return "";
}

std::string PaddedTo(const std::string& text, std::size_t width) {
  // The size check also keeps the unsigned subtraction from wrapping when the text is wider than
  // the column.
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string RowText(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The last cell is not padded, as nothing follows it.
    line += i + 1 < cells.size() ? PaddedTo(cells[i], widths[i]) + "  " : cells[i];
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line + "\n";
}

}  // namespace

TableRow GoalRow(std::string figure, std::string measured, std::string goal, bool met) {
  return TableRow{std::move(figure), std::move(measured), std::move(goal),
                  met ? Verdict::Met : Verdict::NotMet};
}

std::string FormatTable(const std::vector<TableRow>& rows) {
  std::vector<std::vector<std::string>> cells = {{"figure", "measured", "goal", ""}};
  for (const TableRow& row : rows) {
    cells.push_back({row.figure, row.measured, row.goal, VerdictText(row.verdict)});
  }
  std::vector<std::size_t> widths(4, 0);
  for (const auto& line : cells) {
    for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
  }
  // The 6 stands for the three two-space gaps between four columns.
  std::size_t total = widths[0] + widths[1] + widths[2] + widths[3] + 6;
  std::string text = RowText(cells[0], widths) + std::string(total, '-') + "\n";
  for (std::size_t i = 1; i < cells.size(); ++i) text += RowText(cells[i], widths);
  return text;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  // Output longer than the buffer is cut off, not written past its end.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// The terminal behind AnsiGrid: a small state machine over the bytes, with
// the cursor rules of a VT100-style screen (the wrap waits for the next
// character, so art that fills column 80 and then sends CR LF lands right).
#include "wallview/ansi_grid.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint8_t kEsc = 27;
// ANSI colour numbers 0-7 (black, red, green, yellow, blue, magenta, cyan,
// white) as PC palette colours.
constexpr std::array<uint8_t, 8> kAnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7};

GridCell& CellAt(AnsiGrid& grid, int col, int row) {
  return grid.cells[row * kGridColumns + col];
}

// An erased cell takes the pen's colours, as a terminal erases.
GridCell Blank(const AnsiGrid& grid) {
  const GridPen& pen = grid.pen;
  uint8_t fg = pen.fg < 8 && pen.bold ? pen.fg + 8 : pen.fg;
  return pen.reverse ? GridCell{' ', pen.bg, fg} : GridCell{' ', fg, pen.bg};
}

void ScrollUp(AnsiGrid& grid) {
  std::copy(grid.cells.begin() + kGridColumns, grid.cells.end(), grid.cells.begin());
  std::fill(grid.cells.end() - kGridColumns, grid.cells.end(), Blank(grid));
}

void LineFeed(AnsiGrid& grid) {
  if (grid.row == kGridRows - 1) ScrollUp(grid);
  else ++grid.row;
}

void Put(AnsiGrid& grid, uint8_t ch) {
  if (grid.wrapPending) {
    grid.col = 0;
    LineFeed(grid);
    grid.wrapPending = false;
  }
  GridCell cell = Blank(grid);
  cell.ch = ch;
  CellAt(grid, grid.col, grid.row) = cell;
  if (grid.col == kGridColumns - 1) grid.wrapPending = true;
  else ++grid.col;
}

void MoveTo(AnsiGrid& grid, int col, int row) {
  grid.col = std::clamp(col, 0, kGridColumns - 1);
  grid.row = std::clamp(row, 0, kGridRows - 1);
  grid.wrapPending = false;
}

std::vector<int> Numbers(std::string_view params) {
  std::vector<int> numbers(1, 0);
  for (char c : params) {
    if (c == ';') numbers.push_back(0);
    else if (c >= '0' && c <= '9') numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 9999);
  }
  return numbers;
}

int CountOrOne(const std::vector<int>& n) {
  return n[0] == 0 ? 1 : n[0];
}

void Erase(AnsiGrid& grid, int from, int to) {  // cell indexes, `to` excluded
  std::fill(grid.cells.begin() + from, grid.cells.begin() + to, Blank(grid));
}

void EraseDisplay(AnsiGrid& grid, int mode) {
  int here = grid.row * kGridColumns + grid.col;
  if (mode == 0) Erase(grid, here, kGridColumns * kGridRows);
  if (mode == 1) Erase(grid, 0, here + 1);
  if (mode == 2) {
    Erase(grid, 0, kGridColumns * kGridRows);
    MoveTo(grid, 0, 0);  // as the PC's ANSI driver and BBS terminals do
  }
}

void EraseLine(AnsiGrid& grid, int mode) {
  int start = grid.row * kGridColumns;
  if (mode == 0) Erase(grid, start + grid.col, start + kGridColumns);
  if (mode == 1) Erase(grid, start, start + grid.col + 1);
  if (mode == 2) Erase(grid, start, start + kGridColumns);
}

void SetGraphics(GridPen& pen, const std::vector<int>& numbers) {
  for (int n : numbers) {
    if (n == 0) pen = GridPen{};
    else if (n == 1) pen.bold = true;
    else if (n == 22) pen.bold = false;
    else if (n == 7) pen.reverse = true;
    else if (n == 27) pen.reverse = false;
    else if (n >= 30 && n <= 37) pen.fg = kAnsiToPc[n - 30];
    else if (n == 39) pen.fg = 7;
    else if (n >= 40 && n <= 47) pen.bg = kAnsiToPc[n - 40];
    else if (n == 49) pen.bg = 0;
    else if (n >= 90 && n <= 97) pen.fg = kAnsiToPc[n - 90] + 8;
    else if (n >= 100 && n <= 107) pen.bg = kAnsiToPc[n - 100] + 8;
  }
}

void RunCsi(AnsiGrid& grid, char final) {
  if (!grid.params.empty() && (grid.params[0] < '0' || grid.params[0] > ';')) return;  // private
  std::vector<int> n = Numbers(grid.params);
  switch (final) {
    case 'H':
    case 'f': MoveTo(grid, (n.size() > 1 ? std::max(n[1], 1) : 1) - 1, std::max(n[0], 1) - 1); break;
    case 'A': MoveTo(grid, grid.col, grid.row - CountOrOne(n)); break;
    case 'B': MoveTo(grid, grid.col, grid.row + CountOrOne(n)); break;
    case 'C': MoveTo(grid, grid.col + CountOrOne(n), grid.row); break;
    case 'D': MoveTo(grid, grid.col - CountOrOne(n), grid.row); break;
    case 'J': EraseDisplay(grid, n[0]); break;
    case 'K': EraseLine(grid, n[0]); break;
    case 'm': SetGraphics(grid.pen, n); break;
    case 's': grid.savedCol = grid.col, grid.savedRow = grid.row; break;
    case 'u': MoveTo(grid, grid.savedCol, grid.savedRow); break;
    default: break;
  }
}

void FeedControl(AnsiGrid& grid, uint8_t c) {
  switch (c) {
    case '\r': MoveTo(grid, 0, grid.row); break;
    case '\n':
      LineFeed(grid);
      grid.wrapPending = false;
      break;
    case '\b': MoveTo(grid, grid.col - 1, grid.row); break;
    case '\t': MoveTo(grid, std::min(grid.col / 8 * 8 + 8, kGridColumns - 1), grid.row); break;
    case kEsc: grid.parse = GridParse::Escape; break;
    default: break;  // BEL and the other control bytes show nothing
  }
}

void FeedByte(AnsiGrid& grid, uint8_t c) {
  switch (grid.parse) {
    case GridParse::Text:
      if (c < 32 || c == 127) FeedControl(grid, c);
      else Put(grid, c);
      return;
    case GridParse::Escape:
      grid.parse = GridParse::Text;
      if (c == '[') {
        grid.parse = GridParse::Csi;
        grid.params.clear();
      } else if (c == '7') {
        grid.savedCol = grid.col, grid.savedRow = grid.row;
      } else if (c == '8') {
        MoveTo(grid, grid.savedCol, grid.savedRow);
      }
      return;
    case GridParse::Csi:
      if (c >= 0x40 && c <= 0x7E) {
        grid.parse = GridParse::Text;
        RunCsi(grid, static_cast<char>(c));
      } else if (c >= 0x20 && c < 0x40 && grid.params.size() < 64) {
        grid.params += static_cast<char>(c);
      } else if (c == kEsc) {
        grid.parse = GridParse::Escape;
      }
      return;
  }
}

}  // namespace

void FeedAnsi(AnsiGrid& grid, std::string_view bytes) {
  for (char c : bytes) FeedByte(grid, static_cast<uint8_t>(c));
}

void DrawCellAt(AnsiGrid& grid, int col, int row, uint8_t ch, uint8_t fg) {
  auto onWire = [](int value) { return std::max(static_cast<int>(static_cast<uint8_t>(value)), 1); };
  MoveTo(grid, onWire(col) - 1, onWire(row) - 1);
  grid.pen = GridPen{static_cast<uint8_t>(fg & 7), 0, fg >= 8, false};
  grid.parse = GridParse::Text;
  FeedByte(grid, ch);  // a control byte in a name acts as the terminal would have it act
}

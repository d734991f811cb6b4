// The editor's text screen: cell buffer, cursor and attribute of an 80 x 25
// text mode, and the ANSI bytes that make the terminal show the
// same. Every operation leaves the terminal's cursor and colour matching the
// buffer's, so the next one can build on them.
#include "portable/text_screen.h"

#include <algorithm>

#include "portable/cp437.h"
#include "portable/pc_palette.h"

namespace {

constexpr uint8_t kBell = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

std::size_t CellIndex(int col, int row) {
  return static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1));
}

bool OnScreen(int col, int row) {
  return col >= 1 && col <= kScreenCols && row >= 1 && row <= kScreenRows;
}

std::string AttributeBytes(uint8_t attr) {
  const int fg = attr & 0x0F;
  const int bg = attr >> 4;
  // Bright colours are the aixterm numbers: 60 above the plain ones.
  const int fgCode = AnsiColorMap[fg & 7] + (fg < 8 ? 0 : 60);
  const int bgCode = AnsiColorMap[bg & 7] + (bg < 8 ? 10 : 70);
  return "\x1b[0;" + std::to_string(fgCode) + ";" + std::to_string(bgCode) + "m";
}

std::string CurrentColorBytes(const TextScreen& screen) {
  return screen.terminalColors ? std::string("\x1b[0m") : AttributeBytes(screen.attr);
}

// Rows the terminal lacks are kept in the buffer but never drawn: moving there
// would land on its last row and overwrite what that shows.
std::string GotoBytes(const TextScreen& screen, int col, int row) {
  if (row > screen.visibleRows) return "";
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

std::string GlyphBytes(const TextScreen& screen, uint8_t ch) {
  if (screen.toUnicode) return std::string(Cp437Glyph(ch, true));
  if (ch < 32 || ch == 127) return "?";
  return std::string(1, static_cast<char>(ch));
}

// One row of cells, changing colour only where the attribute changes.
std::string RowBytes(const TextScreen& screen, int row) {
  std::string out = GotoBytes(screen, 1, row);
  if (out.empty()) return out;
  int lastAttr = -1;
  for (int col = 1; col <= kScreenCols; ++col) {
    const TextCell cell = CellAt(screen, col, row);
    if (cell.attr != lastAttr) out += AttributeBytes(cell.attr);
    lastAttr = cell.attr;
    out += GlyphBytes(screen, cell.ch);
  }
  return out;
}

std::string RedrawBytes(const TextScreen& screen, int firstRow, int lastRow) {
  std::string out;
  for (int row = firstRow; row <= lastRow; ++row) out += RowBytes(screen, row);
  return out + GotoBytes(screen, screen.col, screen.row) + CurrentColorBytes(screen);
}

void BlankCells(TextScreen& screen, std::size_t from, std::size_t to) {
  std::fill(screen.cells.begin() + from, screen.cells.begin() + to, TextCell{' ', screen.attr});
}

// The whole screen scrolls up when the cursor passes the last row; the
// terminal may have more rows than 25, so the moved picture is redrawn.
std::string ScrollUp(TextScreen& screen) {
  std::copy(screen.cells.begin() + kScreenCols, screen.cells.end(), screen.cells.begin());
  BlankCells(screen, CellIndex(1, kScreenRows), screen.cells.size());
  screen.row = kScreenRows;
  return RedrawBytes(screen, 1, kScreenRows);
}

std::string MoveDown(TextScreen& screen) {
  if (screen.row == kScreenRows) return ScrollUp(screen);
  ++screen.row;
  return GotoBytes(screen, screen.col, screen.row);
}

std::string PutCharacter(TextScreen& screen, uint8_t ch) {
  screen.cells[CellIndex(screen.col, screen.row)] = TextCell{ch, screen.attr};
  std::string out = screen.row <= screen.visibleRows ? GlyphBytes(screen, ch) : "";
  if (screen.col < kScreenCols) {
    ++screen.col;
    return out;
  }
  // Never leave the terminal in its "wrap pending" state at column 80: the
  // next byte's place is said outright.
  screen.col = 1;
  return out + MoveDown(screen);
}

std::string PutByte(TextScreen& screen, uint8_t b) {
  switch (b) {
    case kBell: return "\a";
    case kBackspace:
      if (screen.col > 1) --screen.col;
      return GotoBytes(screen, screen.col, screen.row);
    case kLineFeed: return MoveDown(screen);
    case kCarriageReturn: screen.col = 1; return GotoBytes(screen, screen.col, screen.row);
    default: return PutCharacter(screen, b);
  }
}

}  // namespace

bool TerminalFitsForm(TerminalSize size) {
  return size.cols >= kMinTerminalCols && size.rows >= kMinTerminalRows;
}

TextScreen NewTextScreen(int fd, TerminalSize size, bool toUnicode) {
  TextScreen screen;
  screen.fd = fd;
  screen.toUnicode = toUnicode;
  screen.visibleRows = std::min(size.rows, kScreenRows);
  return screen;
}

TextCell CellAt(const TextScreen& screen, int col, int row) {
  return screen.cells[CellIndex(col, row)];
}

std::string RowText(const TextScreen& screen, int row) {
  std::string text;
  for (int col = 1; col <= kScreenCols; ++col) {
    text += static_cast<char>(CellAt(screen, col, row).ch);
  }
  return text;
}

std::string ScreenClear(TextScreen& screen) {
  BlankCells(screen, 0, screen.cells.size());
  screen.col = 1;
  screen.row = 1;
  return CurrentColorBytes(screen) + "\x1b[2J\x1b[H";
}

std::string ScreenCopyIn(TextScreen& screen, std::span<const TextCell> cells) {
  const std::size_t count = std::min(cells.size(), screen.cells.size());
  const int rows = static_cast<int>(count / kScreenCols);
  std::copy(cells.begin(), cells.begin() + rows * kScreenCols, screen.cells.begin());
  return RedrawBytes(screen, 1, rows);
}

std::string ScreenGoto(TextScreen& screen, int col, int row) {
  if (!OnScreen(col, row)) return "";
  screen.col = col;
  screen.row = row;
  return GotoBytes(screen, col, row);
}

std::string ScreenSetForeground(TextScreen& screen, uint8_t color) {
  screen.attr = static_cast<uint8_t>((screen.attr & 0xF0) | (color & 0x0F));
  screen.terminalColors = false;
  return AttributeBytes(screen.attr);
}

std::string ScreenResetColor(TextScreen& screen) {
  screen.attr = kStartAttribute;
  screen.terminalColors = true;
  return CurrentColorBytes(screen);
}

std::string ScreenWriteText(TextScreen& screen, std::string_view text) {
  std::string out;
  for (char c : text) out += PutByte(screen, static_cast<uint8_t>(c));
  return out;
}

std::string ScreenClearToEol(TextScreen& screen) {
  BlankCells(screen, CellIndex(screen.col, screen.row), CellIndex(1, screen.row) + kScreenCols);
  if (screen.row > screen.visibleRows) return "";
  return "\x1b[K";
}

// What an 80 x 25 ANSI terminal shows after a byte stream: the cells with
// their CP437 characters and PC colours, for drawing the wall elsewhere (a web
// page) exactly as a caller's terminal draws it. Pure: fed bytes, read cells.
//
// What it understands (ESC is byte 27, CSI is ESC [):
//   printable bytes 32-126, 128-255  drawn at the cursor, which moves right;
//                                    past column 80 the next one wraps
//   CR, LF, BS, TAB                  column 1; next row (scrolls at row 25);
//                                    one column back; next multiple of 8
//   CSI r;c H, CSI r;c f             cursor to row r, column c (default 1)
//   CSI n A/B/C/D                    cursor up/down/right/left by n (default 1)
//   CSI n J                          erase below (0), above (1), all (2, cursor home)
//   CSI n K                          erase right (0), left (1), the whole row (2)
//   CSI s, CSI u, ESC 7, ESC 8       save and restore the cursor
//   CSI ... m                        0 reset, 1 bold, 22 normal, 7/27 reverse on/off,
//                                    30-37, 39 colour, 40-47, 49 background,
//                                    90-97, 100-107 bright colours
// Anything else is read and ignored. Erasing fills with the current background.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kGridColumns = 80;
inline constexpr int kGridRows = 25;

struct GridCell {
  uint8_t ch = ' ';  // CP437
  uint8_t fg = 7;    // PC palette 0-15
  uint8_t bg = 0;
};

struct GridPen {
  uint8_t fg = 7;  // 0-7, or 8-15 when set bright directly
  uint8_t bg = 0;  // 0-15
  bool bold = false;
  bool reverse = false;
};

enum class GridParse : uint8_t { Text, Escape, Csi };

struct AnsiGrid {
  std::array<GridCell, kGridColumns * kGridRows> cells{};
  int col = 0;  // 0-based cursor
  int row = 0;
  bool wrapPending = false;  // a character went into the last column
  int savedCol = 0;
  int savedRow = 0;
  GridPen pen;
  GridParse parse = GridParse::Text;
  std::string params;  // of the CSI sequence being read

  // 1-based, column first, as the door's positions are.
  const GridCell& At(int col1, int row1) const {
    return cells[(row1 - 1) * kGridColumns + (col1 - 1)];
  }
};

void FeedAnsi(AnsiGrid& grid, std::string_view bytes);

// What the door's colour and cursor sequences do for one character: the
// cursor to (col, row) as the terminal takes it (the position goes out as a
// byte; 0 counts as 1 and the screen's edge holds the rest), colour `fg` on
// black, then `ch`.
void DrawCellAt(AnsiGrid& grid, int col, int row, uint8_t ch, uint8_t fg);

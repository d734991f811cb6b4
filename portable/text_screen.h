// The editor's 80 x 25 text screen: a buffer of character and attribute cells,
// the text cursor and the current attribute, mirrored on the sysop's terminal
// with ANSI sequences. Each operation updates the buffer and returns the bytes
// that show the change; writing them is the system's (system/text_screen.h's
// ScreenSend, the one place they are written).
//
// Bytes sent (ESC is byte 27):
//   ESC [ 0 ; F ; B m   colour: F = 30-37 (attr fg 0-7) or 90-97 (fg 8-15),
//                       B = 40-47 (bg 0-7) or 100-107 (bg 8-15)
//   ESC [ 0 m           the terminal's own colours, before the first colour
//                       is set and after ScreenResetColor
//   ESC [ row ; col H   cursor to a cell
//   ESC [ 2 J           clear the screen (after a colour, so it fills with it)
//   ESC [ K             clear to the end of the line
//   BEL                 the bell, for byte 7 in written text
// Characters go out as their Unicode glyphs on a UTF-8 terminal; otherwise as
// CP437 bytes, with control bytes shown as "?" so none acts on the terminal.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "portable/terminal_size.h"

inline constexpr int kScreenCols = 80;
inline constexpr int kScreenRows = 25;
// What the editor's form needs of the terminal.
inline constexpr int kMinTerminalCols = 80;
inline constexpr int kMinTerminalRows = 24;
// Light grey on black: what the text screen holds before anyone sets a colour.
inline constexpr uint8_t kStartAttribute = 0x07;

struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = kStartAttribute;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

struct TextScreen {
  std::array<TextCell, kScreenCols * kScreenRows> cells{};
  int col = 1;  // the text cursor, 1-based
  int row = 1;
  uint8_t attr = kStartAttribute;  // low nibble foreground, high nibble background
  bool terminalColors = true;      // attr still stands for the terminal's own colours
  int visibleRows = kScreenRows;   // a 24-row terminal cannot show row 25
  bool toUnicode = false;
  int fd = 1;
};

bool TerminalFitsForm(TerminalSize size);

// A blank screen to be drawn on `fd`, a terminal of `size` that shows Unicode
// glyphs when `toUnicode` says so.
TextScreen NewTextScreen(int fd, TerminalSize size, bool toUnicode);

TextCell CellAt(const TextScreen& screen, int col, int row);

// The buffer's row as its characters, for tests and messages.
std::string RowText(const TextScreen& screen, int row);

// Fills the screen with blanks in the current attribute; cursor to (1, 1).
std::string ScreenClear(TextScreen& screen);

// Copies whole rows of cells in from row 1, as a write to video memory: the
// cursor and the current attribute stay.
std::string ScreenCopyIn(TextScreen& screen, std::span<const TextCell> cells);

// Ignored when the position lies off the screen.
std::string ScreenGoto(TextScreen& screen, int col, int row);

// Sets the foreground (0-15), keeping the background of the current attribute.
std::string ScreenSetForeground(TextScreen& screen, uint8_t color);

// Back to light grey on the terminal's own background.
std::string ScreenResetColor(TextScreen& screen);

// CP437 text at the cursor in the current attribute, wrapping at column 80 and
// scrolling at the bottom. 7 rings the bell, 8 steps left, 10 goes down a row,
// 13 goes to column 1; every other byte is a character.
std::string ScreenWriteText(TextScreen& screen, std::string_view text);

// Blanks in the current attribute from the cursor to column 80.
std::string ScreenClearToEol(TextScreen& screen);

// Colour reset and cursor shown: what the terminal gets on every way out.
inline constexpr const char* kScreenResetBytes = "\x1b[0m\x1b[?25h";

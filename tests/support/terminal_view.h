// What a terminal emulator (libvterm) shows after being fed a program's
// output: each cell's character and colours, read back for the end-to-end
// checks of the caller's screen (CP437 bytes) and the sysop's (UTF-8).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct VTerm;

enum class TerminalText { kUtf8, kBytes };

struct SeenCell {
  uint32_t ch = 0;    // the character as the terminal holds it; 0 for a blank
  std::string glyph;  // the same as UTF-8, a blank as " "
  int fg = -1;        // ANSI palette index 0-15, -1 the terminal's default
  int bg = -1;
  int pcColor = -1;  // the foreground in the PC palette, bold counted as bright
  int pcBackground = -1;
};

struct TerminalView {
  std::unique_ptr<VTerm, void (*)(VTerm*)> vt;
};

TerminalView ShowOnTerminal(std::string_view bytes, int cols, int rows,
                            TerminalText text = TerminalText::kUtf8);

// 1-based column and row, as both programs count them.
SeenCell CellSeen(const TerminalView& view, int col, int row);

// A code point as UTF-8 (the terminal's characters all lie below U+10000).
std::string Utf8Of(uint32_t c);

std::string RowSeen(const TerminalView& view, int row, int cols);

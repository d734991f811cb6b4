// What a terminal emulator (libvterm) shows after being fed a program's
// output: a cell's glyph and its palette colours, for the editor's screen
// checks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct VTerm;

struct SeenCell {
  std::string glyph;  // UTF-8
  int fg = -1;        // palette index 0-15, -1 the terminal's default
  int bg = -1;
};

struct TerminalView {
  std::unique_ptr<VTerm, void (*)(VTerm*)> vt;
};

TerminalView ShowOnTerminal(std::string_view bytes, int cols, int rows);

// 1-based column and row, as the editor counts them.
SeenCell CellSeen(const TerminalView& view, int col, int row);

std::string RowSeen(const TerminalView& view, int row, int cols);

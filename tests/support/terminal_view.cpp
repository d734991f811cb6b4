// libvterm as the caller's or the sysop's terminal: fed the bytes, read back
// cell by cell.
#include "tests/support/terminal_view.h"

#include <vterm.h>

namespace {

// ANSI colour numbers 0-7 back to the PC palette (the map is its own inverse).
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Only a palette entry the program chose gives a number; an RGB colour and the terminal's own
// default both give -1.
int PaletteIndex(const VTermColor& color) {
  if (!VTERM_COLOR_IS_INDEXED(&color)) return -1;
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
  return color.indexed.idx;
}

int PcColor(const VTermColor& colour, bool bold) {
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
  int index = colour.indexed.idx;
  // A bright index ignores bold, so 8 is added only once: index 9 takes entry 1, which is 4, and
  // gives 12. Plain index 1 with bold also gives 12.
  if (index >= 8) return kAnsiToPc[index - 8] + 8;  // ANSI's bright colours, 90-97
  return kAnsiToPc[index] + (bold ? 8 : 0);
}

}  // namespace

// Builds one to three bytes by range, so U+2588 becomes E2 96 88.
std::string Utf8Of(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

TerminalView ShowOnTerminal(std::string_view bytes, int cols, int rows, TerminalText text) {
  TerminalView view{std::unique_ptr<VTerm, void (*)(VTerm*)>(vterm_new(rows, cols), vterm_free)};
  vterm_set_utf8(view.vt.get(), text == TerminalText::kUtf8 ? 1 : 0);
  VTermScreen* screen = vterm_obtain_screen(view.vt.get());
  // The screen has to be reset before it takes input.
  vterm_screen_reset(screen, 1);
  vterm_input_write(view.vt.get(), bytes.data(), bytes.size());
  return view;
}

SeenCell CellSeen(const TerminalView& view, int col, int row) {
  VTermScreenCell cell{};
  // libvterm counts from 0 with the row first, so column 1, row 1 becomes {0, 0}.
  VTermPos pos{row - 1, col - 1};
  vterm_screen_get_cell(vterm_obtain_screen(view.vt.get()), pos, &cell);
  SeenCell seen;
  seen.ch = cell.chars[0];
  // A blank must still give one glyph, or RowSeen's text would lose its column positions.
  seen.glyph = cell.chars[0] == 0 ? std::string(" ") : Utf8Of(cell.chars[0]);
  seen.fg = PaletteIndex(cell.fg);
  seen.bg = PaletteIndex(cell.bg);
  seen.pcColor = PcColor(cell.fg, cell.attrs.bold);
  seen.pcBackground = PcColor(cell.bg, false);
  return seen;
}

std::string RowSeen(const TerminalView& view, int row, int cols) {
  std::string text;
  for (int col = 1; col <= cols; ++col) text += CellSeen(view, col, row).glyph;
  return text;
}

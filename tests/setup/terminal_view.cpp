// libvterm as the sysop's terminal: fed the bytes, read back cell by cell.
#include "tests/setup/terminal_view.h"

#include <vterm.h>

namespace {

int PaletteIndex(const VTermColor& color) {
  if (!VTERM_COLOR_IS_INDEXED(&color)) return -1;
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return -1;
  return color.indexed.idx;
}

std::string Utf8(uint32_t c) {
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

}  // namespace

TerminalView ShowOnTerminal(std::string_view bytes, int cols, int rows) {
  TerminalView view{std::unique_ptr<VTerm, void (*)(VTerm*)>(vterm_new(rows, cols), vterm_free)};
  vterm_set_utf8(view.vt.get(), 1);
  VTermScreen* screen = vterm_obtain_screen(view.vt.get());
  vterm_screen_reset(screen, 1);
  vterm_input_write(view.vt.get(), bytes.data(), bytes.size());
  return view;
}

SeenCell CellSeen(const TerminalView& view, int col, int row) {
  VTermScreenCell cell{};
  VTermPos pos{row - 1, col - 1};
  vterm_screen_get_cell(vterm_obtain_screen(view.vt.get()), pos, &cell);
  SeenCell seen;
  seen.glyph = cell.chars[0] == 0 ? std::string(" ") : Utf8(cell.chars[0]);
  seen.fg = PaletteIndex(cell.fg);
  seen.bg = PaletteIndex(cell.bg);
  return seen;
}

std::string RowSeen(const TerminalView& view, int row, int cols) {
  std::string text;
  for (int col = 1; col <= cols; ++col) text += CellSeen(view, col, row).glyph;
  return text;
}

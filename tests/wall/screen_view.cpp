// The screen a terminal would show, through libvterm, for the end-to-end tests.
#include "tests/wall/screen_view.h"

#include <vterm.h>

namespace {

// ANSI colour numbers 0-7 back to the PC palette.
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int PcColor(const VTermColor& colour, bool bold) {
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
  int index = colour.indexed.idx;
  if (index >= 8) return index;  // already a bright colour
  return kAnsiToPc[index] + (bold ? 8 : 0);
}

}  // namespace

ScreenView ScreenAfter(std::string_view bytes) {
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 0);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  vterm_input_write(vt, bytes.data(), bytes.size());
  ScreenView view;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
      view.cells.push_back(
          ScreenCell{cell.chars[0], PcColor(cell.fg, cell.attrs.bold), PcColor(cell.bg, false)});
    }
  }
  vterm_free(vt);
  return view;
}

// What a caller's ANSI terminal shows after a byte stream: an 80 x 25 libvterm
// screen read back as characters and PC palette colours.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct ScreenCell {
  uint32_t ch = 0;   // the byte as received (the stream is CP437, taken as 8-bit)
  int pcColor = -1;  // 0 to 15; -1 for the terminal's default colour
  int pcBackground = -1;
};

struct ScreenView {
  std::vector<ScreenCell> cells;  // 25 rows of 80

  // 1-based, column first, as the door's positions are.
  const ScreenCell& At(int col, int row) const { return cells[(row - 1) * 80 + (col - 1)]; }
};

ScreenView ScreenAfter(std::string_view bytes);

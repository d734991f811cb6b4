// ANSI colour, cursor and clear sequences, and decimal numbers.
#include "door/console/ansi.h"

#include "platform/pc_palette.h"

std::string AnsiColor(uint8_t fg, uint8_t bg) {
  const bool bright = fg >= 8;
  std::string s = "\x1b[";
  s += bright ? "1;" : "0;";
  s += NumberText(AnsiColorMap[fg & 7]);
  s += ';';
  s += NumberText(AnsiColorMap[bg & 7] + 10);
  s += 'm';
  return s;
}

std::string AnsiGoto(uint8_t col, uint8_t row) {
  return "\x1b[" + NumberText(row) + ";" + NumberText(col) + "H";
}

std::string ClearScreenBytes() {
  return "\x1b[0m\x1b[2J";
}

std::string NumberText(int32_t n) {
  return std::to_string(n);
}

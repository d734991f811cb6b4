// ANSI colour, cursor and clear sequences, and decimal numbers.
#include "door/console/ansi.h"

#include "portable/pc_palette.h"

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

std::string LastClearBytes() {
  return ClearScreenBytes() + "\x1b[H";
}

std::string NumberText(int32_t n) {
  return std::to_string(n);
}

std::string SaveCursorBytes() {
  return "\x1b[s";
}

std::string RestoreCursorBytes() {
  return "\x1b[u";
}

std::string_view LastColorSequence(std::string_view bytes) {
  for (std::size_t end = bytes.rfind('m'); end != std::string_view::npos && end > 0;
       end = bytes.rfind('m', end - 1)) {
    std::size_t at = end;
    while (at > 0 && ((bytes[at - 1] >= '0' && bytes[at - 1] <= '9') || bytes[at - 1] == ';')) --at;
    if (at >= 2 && bytes[at - 1] == '[' && bytes[at - 2] == '\x1b') return bytes.substr(at - 2, end - at + 3);
    if (end == 0) break;
  }
  return {};
}

// ANSI colour, cursor and clear sequences, and decimal numbers.
#include "door/console/ansi.h"

#include "portable/pc_palette.h"

namespace {

// A byte's decimal digits, with no leading zeros.
void AppendDecimal(std::string& frame, unsigned value) {
  if (value >= 100) frame += static_cast<char>('0' + value / 100);
  if (value >= 10) frame += static_cast<char>('0' + value / 10 % 10);
  frame += static_cast<char>('0' + value % 10);
}

}  // namespace

void AppendAnsiColor(std::string& frame, uint8_t fg, uint8_t bg) {
  frame += fg >= 8 ? "\x1b[1;" : "\x1b[0;";
  AppendDecimal(frame, AnsiColorMap[fg & 7]);
  frame += ';';
  AppendDecimal(frame, AnsiColorMap[bg & 7] + 10);
  frame += 'm';
}

void AppendAnsiGoto(std::string& frame, uint8_t col, uint8_t row) {
  frame += "\x1b[";
  AppendDecimal(frame, row);
  frame += ';';
  AppendDecimal(frame, col);
  frame += 'H';
}

std::string AnsiColor(uint8_t fg, uint8_t bg) {
  std::string s;
  AppendAnsiColor(s, fg, bg);
  return s;
}

std::string AnsiGoto(uint8_t col, uint8_t row) {
  std::string s;
  AppendAnsiGoto(s, col, row);
  return s;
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

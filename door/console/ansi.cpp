// ANSI colour, cursor and clear sequences, and decimal numbers.
#include "door/console/ansi.h"

#include "portable/pc_palette.h"

namespace {

// A byte's decimal digits, with no leading zeros, from `at` on; returns the
// end. The sequences are put together in a small buffer and appended once,
// since a wall's frame holds thousands of them.
char* PutDecimal(char* at, unsigned value) {
  if (value >= 100) *at++ = static_cast<char>('0' + value / 100);
  if (value >= 10) *at++ = static_cast<char>('0' + value / 10 % 10);
  *at++ = static_cast<char>('0' + value % 10);
  return at;
}

constexpr std::size_t kLongestSequence = 12;  // ESC [ 1 ; 37 ; 47 m, ESC [ 255 ; 255 H

}  // namespace

void AppendAnsiColor(std::string& frame, uint8_t fg, uint8_t bg) {
  char bytes[kLongestSequence];
  char* at = bytes;
  *at++ = '\x1b';
  *at++ = '[';
  *at++ = fg >= 8 ? '1' : '0';
  *at++ = ';';
  at = PutDecimal(at, AnsiColorMap[fg & 7]);
  *at++ = ';';
  at = PutDecimal(at, AnsiColorMap[bg & 7] + 10);
  *at++ = 'm';
  frame.append(bytes, static_cast<std::size_t>(at - bytes));
}

void AppendAnsiGoto(std::string& frame, uint8_t col, uint8_t row) {
  char bytes[kLongestSequence];
  char* at = bytes;
  *at++ = '\x1b';
  *at++ = '[';
  at = PutDecimal(at, row);
  *at++ = ';';
  at = PutDecimal(at, col);
  *at++ = 'H';
  frame.append(bytes, static_cast<std::size_t>(at - bytes));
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

// The shared key script and screen comparison of the character-set tests.
#include "tests/support/caller_charsets.h"

#include "portable/cp437.h"
#include "tests/support/terminal_view.h"

namespace {

constexpr int kCols = 80;
constexpr int kRows = 25;

}  // namespace

EditorKeys EditorKeysFor(bool utf8) {
  const std::string left = "\x1b[D", right = "\x1b[C", up = "\x1bOA", down = "\x1b[B";
  const std::string unused = "\x1b[1~\x1b[F\x1b[3~\x1b[2~\x1b[5~\x1b[6~\x1bOP\x1b[15~\x1b[[A";
  EditorKeys keys;
  keys.typed = "ab" + left + "c" + right + unused + "xy\x7f" + "z\b" + "w" +
               (utf8 ? "\xc3\xb1" : "\xa4") + down + up + "!";
  keys.liner = "ab\xAF" "c\xAE" "xw\xA4\xAE\xAF!";
  return keys;
}

std::string ScreenDifference(std::string_view cp437Bytes, std::string_view utf8Bytes) {
  // A CP437 terminal shows each byte as its PC glyph; libvterm has no such
  // mode, so it is shown the same glyphs in UTF-8.
  TerminalView cp437 = ShowOnTerminal(Cp437ToUtf8(cp437Bytes), kCols, kRows, TerminalText::kUtf8);
  TerminalView utf8 = ShowOnTerminal(utf8Bytes, kCols, kRows, TerminalText::kUtf8);
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      SeenCell a = CellSeen(cp437, col, row);
      SeenCell b = CellSeen(utf8, col, row);
      const std::string& shown = a.glyph;
      if (shown == b.glyph && a.pcColor == b.pcColor && a.pcBackground == b.pcBackground) continue;
      return "column " + std::to_string(col) + " row " + std::to_string(row) + ": CP437 caller sees \"" +
             shown + "\" in " + std::to_string(a.pcColor) + "/" + std::to_string(a.pcBackground) +
             ", UTF-8 caller \"" + b.glyph + "\" in " + std::to_string(b.pcColor) + "/" +
             std::to_string(b.pcBackground);
    }
  }
  return "";
}

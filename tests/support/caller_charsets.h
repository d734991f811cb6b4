// What the end-to-end tests of the caller's character set share: the keys a
// caller types into the liner editor (every kind the door decodes, in the
// caller's own character set) with the liner they must leave in the wall file,
// and the check that a CP437 caller's screen and a UTF-8 caller's screen show
// the same characters in the same colours, cell for cell.
#pragma once

#include <string>
#include <string_view>

struct EditorKeys {
  std::string typed;  // the bytes the caller's terminal sends
  std::string liner;  // the CP437 bytes the wall file must hold
};

// Letters, arrows in both cursor modes, Home/End/Delete/Insert/page keys and
// F-keys (dropped), DEL and Ctrl-H (Backspace), and ñ as the caller's
// character set writes it. No Enter.
EditorKeys EditorKeysFor(bool utf8);

// Empty when the two 80 x 25 screens match cell for cell; else where and how
// they first differ.
std::string ScreenDifference(std::string_view cp437Bytes, std::string_view utf8Bytes);

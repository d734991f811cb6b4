// Opening the sysop's keyboard, the same on every system: a descriptor that
// cannot be read is a keyboard that has already ended, and characters typed
// on a terminal that shows Unicode become CP437 only where text is asked for.
// Whether the keyboard is a terminal, and its raw mode, come from the body
// (keyboard_reports.h).
#include "system/keyboard_reports.h"
#include "system/standard_streams.h"
#include "system/sysop_keyboard.h"
#include "system/terminal_traits.h"

void OpenSysopKeyboard(SysopKeyboard& keyboard, int fd, TypedText typed) {
  keyboard = SysopKeyboard{};
  keyboard.fd = fd;
  // Closed, or held for writing only: no keyboard at all, nothing will come.
  keyboard.ended = !DescriptorAllows(fd, true, false);
  keyboard.isTerminal = StartKeyboard(fd, !keyboard.ended);
  keyboard.decoder.unicodeToCp437 = typed == TypedText::kCp437 && ShowsUnicode(fd);
}

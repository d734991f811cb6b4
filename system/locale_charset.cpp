// What the sysop's messages are written in, the same on every system: a
// terminal's own answer where they go to one, the locale's elsewhere.
#include "system/terminal_traits.h"

bool MessagesShowUnicode(int fd) {
  return IsTerminal(fd) ? ShowsUnicode(fd) : LocaleIsUtf8();
}

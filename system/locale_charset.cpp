// What the sysop's messages are written in, the same on every system: a
// terminal's own answer where they go to one, the locale's elsewhere; and
// whether a descriptor shows Unicode: a terminal of a system whose terminals
// do (terminal_reports.h).
#include "system/terminal_reports.h"
#include "system/terminal_traits.h"

bool ShowsUnicode(int fd) {
  return IsTerminal(fd) && TerminalsShowUnicode();
}

bool MessagesShowUnicode(int fd) {
  return IsTerminal(fd) ? TerminalsShowUnicode() : LocaleIsUtf8();
}

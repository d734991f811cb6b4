// What the terminal on a descriptor is, as the sysop's screen and the editor
// need to know it: whether it shows UTF-8 (a terminal and a UTF-8 locale) and
// how many columns and rows it has.
#include "system/terminal_traits.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "portable/charset_name.h"
#include "system/terminal_reports.h"

bool IsTerminal(int fd) {
  return isatty(fd) == 1;
}

bool LocaleIsUtf8() {
  return CharsetIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

// A terminal shows what the locale says it does.
bool TerminalsShowUnicode() {
  return LocaleIsUtf8();
}

std::optional<TerminalSize> ReportedTerminalSize(int fd) {
  winsize ws{};
  if (isatty(fd) && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    return TerminalSize{ws.ws_col, ws.ws_row};
  }
  return std::nullopt;
}

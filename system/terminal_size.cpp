// A terminal's size, the same on every system: what the system reports, or
// the PC's text screen where it reports nothing.
#include "system/terminal_reports.h"
#include "system/terminal_traits.h"

TerminalSize QueryTerminalSize(int fd) {
  constexpr TerminalSize kPcTextScreen{80, 25};
  return ReportedTerminalSize(fd).value_or(kPcTextScreen);
}

// What the console on a descriptor is, as the sysop's screen and the editor
// need to know it. A console always shows Unicode: the layer writes it UTF-16
// (write_all.cpp), whatever code page it was left in. Its size is the visible
// window, not the scroll-back buffer.
#include "system/terminal_traits.h"

#include "system/terminal_reports.h"
#include "system/windows/handles.h"

bool IsTerminal(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(HandleOf(fd), &mode) != 0;
}

bool LocaleIsUtf8() {
  return GetACP() == CP_UTF8;
}

bool TerminalsShowUnicode() {
  return true;
}

std::optional<TerminalSize> ReportedTerminalSize(int fd) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(HandleOf(fd), &info)) {
    int cols = info.srWindow.Right - info.srWindow.Left + 1;
    int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    if (cols > 0 && rows > 0) return TerminalSize{cols, rows};
  }
  return std::nullopt;
}

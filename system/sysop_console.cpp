// The sysop's screen on standard output. Whether CP437 must become UTF-8 is
// decided once, when the console is opened (ShowsUnicode, in the system's
// layer).
#include "system/sysop_console.h"

#include "portable/cp437.h"
#include "system/terminal_traits.h"
#include "system/write_all.h"

void OpenSysopConsole(SysopConsole& console, int fd) {
  console.fd = fd;
  console.toUnicode = ShowsUnicode(fd);
}

void ConsoleWrite(const SysopConsole& console, std::string_view cp437) {
  if (console.fd < 0 || cp437.empty()) return;
  WriteTarget target{console.fd, false, true};
  if (console.toUnicode) {
    WriteAll(target, Cp437ToUtf8(cp437));
  } else {
    WriteAll(target, cp437);
  }
}

// The sysop's screen: standard output, which mirrors the caller's, written at
// once with no buffering across calls. A UTF-8 terminal gets CP437 shown as
// its Unicode characters; a pipe or a file gets the raw bytes.
#pragma once

#include <string_view>

struct SysopConsole {
  int fd = -1;
  bool toUnicode = false;
};

// Decides the conversion from whether `fd` is a terminal and the locale's
// character set (LC_ALL, LC_CTYPE, LANG).
void OpenSysopConsole(SysopConsole& console, int fd);

// One write of the (converted) bytes, continued after partial writes. Errors
// are ignored: the sysop's screen going away must not end the caller's visit.
void ConsoleWrite(const SysopConsole& console, std::string_view cp437);

// What the terminal on a descriptor is: whether it shows UTF-8 (a terminal and
// a UTF-8 locale) and how many columns and rows it has. Asked of the system;
// the locale's variables are read by CharsetIsUtf8 (portable/charset_name.h).
#pragma once

#include "portable/terminal_size.h"

// True when `fd` is a terminal.
bool IsTerminal(int fd);

// True when `fd` is a terminal and the locale names UTF-8.
bool ShowsUnicode(int fd);

// The locale's character set is UTF-8 (on Windows: the ANSI code page is
// UTF-8), for text that goes to a pipe or a file.
bool LocaleIsUtf8();

// Whether the sysop's messages and reports written to `fd` are UTF-8: on a
// terminal as ShowsUnicode says, elsewhere (a pipe, a file, a host's log) as
// the locale says; CP437 otherwise.
bool MessagesShowUnicode(int fd);

// The size of the terminal on `fd`; 80 x 25 (the PC's text screen) when it is
// no terminal or does not say (a window size of 0 x 0).
TerminalSize QueryTerminalSize(int fd);

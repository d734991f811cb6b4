// What each system's body reports of its terminals, for the rules in
// terminal_size.cpp and locale_charset.cpp: a terminal's size, nothing where
// the descriptor is no terminal or its window says 0 x 0; and whether its
// terminals show Unicode at all.
#pragma once

#include <optional>

#include "portable/terminal_size.h"

std::optional<TerminalSize> ReportedTerminalSize(int fd);

// Whether a terminal of this system shows Unicode: where the locale names
// UTF-8, or always.
bool TerminalsShowUnicode();

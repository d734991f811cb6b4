// What each system's body reports of a terminal's size, for the rule in
// terminal_size.cpp: nothing where the descriptor is no terminal or its
// window says 0 x 0.
#pragma once

#include <optional>

#include "portable/terminal_size.h"

std::optional<TerminalSize> ReportedTerminalSize(int fd);

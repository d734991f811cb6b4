// The editor's text screen on the sysop's terminal: the cells and their bytes
// are portable (portable/text_screen.h); whether the terminal shows Unicode and
// the write are the system's.
#pragma once

#include <string_view>

#include "portable/text_screen.h"
#include "portable/terminal_size.h"

// A screen drawn on `fd`, showing Unicode when `fd` is a UTF-8 terminal.
TextScreen OpenTextScreen(int fd, TerminalSize size);

// Writes the bytes to the terminal as one write; errors are ignored, as for
// the sysop's console.
void ScreenSend(const TextScreen& screen, std::string_view bytes);

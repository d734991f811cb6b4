// Console modes the layer changes (raw keys, virtual-terminal output), kept
// so that every way out of the program puts them back.
#pragma once

#include <windows.h>

// Remembers a console handle's mode before the layer changes it. Only the
// first call for a handle is kept.
void RememberConsoleMode(HANDLE console, DWORD mode);

// True when `handle` is a console screen buffer; the first time, turns on its
// virtual-terminal processing so escape sequences act, as on a terminal.
bool PrepareConsoleOutput(HANDLE handle);

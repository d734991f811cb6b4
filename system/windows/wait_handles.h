// The handles the Windows layer's wait sleeps on for each source of input:
// the caller's line (its socket's event or its reader's) and the sysop's
// keyboard (the console's input handle or its reader's).
#pragma once

#include <windows.h>

#include "system/caller_line.h"
#include "system/sysop_keyboard.h"

// Null when the line or keyboard has nothing to wait on.
HANDLE LineWaitHandle(const CallerLine& line);
HANDLE KeyboardWaitHandle(const SysopKeyboard& keyboard);

// Gives every socket line back as the host handed it over: no event attached,
// blocking again (watching it made it non-blocking, and the host's own handle
// is the same socket). Every way out of the program calls it.
void ReleaseLineSockets();

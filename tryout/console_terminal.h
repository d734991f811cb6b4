// The sysop's terminal around each call. The door switches it to raw mode and
// puts it back itself; the host keeps its own copy of the settings so that a
// door that was killed, or crashed, never leaves the sysop's terminal raw.
#pragma once

// Remembers standard input's terminal settings (nothing when it is no terminal).
void RememberConsoleTerminal();

// Puts them back; harmless when nothing was remembered or nothing changed.
void RestoreConsoleTerminal();

// The one way out of either program, and the terminal state it restores.
// Every early exit, the normal end and every signal go through EndProgram, so
// no path leaves the sysop's terminal raw or its colours changed.
#pragma once

// SetTerminalResetBytes: the bytes RestoreTerminal writes first, once.
#include "portable/terminal_reset.h"

// Puts every remembered terminal back; safe to call any number of times.
void RestoreTerminal();

[[noreturn]] void EndProgram(int code);

// SIGINT, SIGHUP, SIGTERM and SIGPIPE handling. Handlers only set flags; the
// waits and writes of the system layer wake on EINTR and act on them:
// SIGPIPE is ignored (a write to a gone caller fails instead), SIGHUP and
// SIGTERM count as the caller hanging up, SIGINT ends like Ctrl-C. SIGXFSZ is
// ignored (the write past a size limit fails instead); every other signal that
// would end the program puts the terminal back first.
void InstallSignalHandlers();

// True once SIGHUP or SIGTERM arrived.
bool HangupSignalled();

// Called by the layer after any interrupted wait: on SIGINT it shows "^C" and a
// line end to the sysop and ends with exit code 255.
void ActOnInterrupt();

// "^C", a line end, exit code 255: Ctrl-C from the local keyboard.
[[noreturn]] void ExitOnCtrlC();

// The parts of leaving the program that only the system layer sees: the
// terminal settings it saves before raw mode, and the signal wake-ups its sleeps
// take. Kept apart from program_exit.h so the programs see no system header.
#pragma once

#include <signal.h>
#include <termios.h>

// Reads the settings of the terminal on `fd` into *settings and keeps them, so
// they can be put back after raw mode: false where `fd` is no terminal. Only
// the first settings kept for a descriptor are put back.
bool KeepTerminalSettings(int fd, termios* settings);

// For the layer's sleeps (signal_sleep.h): the read end of the pipe that the
// signal handlers write to (-1 before InstallSignalHandlers), and whether a
// signal arrived since the last call. The pipe is drained (a system call)
// only when one did, or when a poll has just reported it readable.
int SignalWakeFd();
bool TakeSignalWake(bool pipeReady = false);

// While held, a Ctrl-C that arrived is kept for later: ActOnInterrupt does
// nothing until the hold ends (a save with a temporary file on disk).
void HoldInterrupts(bool held);

// The parts of leaving the program that only the platform layer sees: the
// terminal settings it saves before raw mode, and the signal wake-ups its sleeps
// take. Kept apart from program_exit.h so the programs see no system header.
#pragma once

#include <signal.h>
#include <termios.h>

// Remembers the terminal's settings before raw mode so they can be put back.
// Only the first call for a descriptor is kept.
void RememberTerminal(int fd, const termios& original);

// For the layer's sleeps (signal_sleep.h): the signals that wake them, and,
// called with those blocked, whether one arrived since the last call.
void WakeSignalSet(sigset_t& set);
bool TakeSignalWake();

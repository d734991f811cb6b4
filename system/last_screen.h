// The caller's last screen before the program exits, left up long enough to be
// read before the host draws its own over it; and the one plain line a caller
// is told when the program ends early for a fault of its own set-up, said on
// the way out wherever in the program that fault was found.
#pragma once

#include <string>

#include "system/caller_line.h"
#include "system/sysop_keyboard.h"

// About two seconds: long enough to read a line, short enough not to hold a
// caller who has read it.
inline constexpr int kLastScreenMs = 2000;

// Sleeps (in the kernel) until kLastScreenMs passed, a key came on the line or
// the keyboard (either may be null), or the caller hung up. Keys typed before
// the last screen was sent do not count.
void LingerOnLastScreen(CallerLine* line, SysopKeyboard* keyboard);

// From now on an early end (any exit code but 0, a normal end or a hang-up,
// and 255, the sysop's Ctrl-C) sends `bytes`, as the line takes them, to
// `line` and leaves them up as the last screen. Null: nothing is said.
void ArmCallerFarewell(CallerLine* line, std::string bytes);

// Called by EndProgram with its exit code; says the farewell at most once.
void SayCallerFarewell(int code);

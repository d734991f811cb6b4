// Whether the caller is gone, for the layer's waits that are not on the line
// itself (the wall's lock, a stalled sysop console): SIGHUP or SIGTERM, or the
// line the door registered here losing its carrier.
#pragma once

#include "system/caller_line.h"
#include "system/write_all.h"

// The line every such wait watches from now on (null: only the signals).
void WatchCallerLine(CallerLine* line);

// The watched line's descriptor to add to a wait's poll set, or -1.
int WatchedLineFd();

// True once a hang-up signal came or the watched line lost its carrier.
bool CallerGone();

// Whether a write loop goes on after a pass, the same on every system: a
// Ctrl-C that came ends the program, and a write that stops on hang-up gives
// up (false) once the caller is gone while `bytesLeft`.
bool WriteMayGoOn(const WriteTarget& target, bool bytesLeft);

// Sleeping until there is something to do: a byte on the caller's line, a key
// on the sysop's keyboard, a hang-up, a signal, or a deadline. Never spins.
// This is the one wait for anything that waits on the line or the keyboard:
// an animation's frame, a key, the rest of an escape sequence, or a limit on
// how long a caller may sit idle (give the sooner deadline).
#pragma once

#include <cstdint>
#include <optional>

#include "system/caller_line.h"
#include "system/sysop_keyboard.h"

enum class WaitEnd {
  kInput,     // something may be there (or the line may have hung up): look
  kDeadline,  // the time ran out and nothing arrived on what was watched
  kSignal,    // SIGHUP or SIGTERM (HangupSignalled tells); SIGINT ends the program
};

// Sleeps until either side may have input, the line may have hung up, a signal
// arrived, or `timeoutMs` passed (-1: no limit). Either pointer may be null.
// Returns kInput at once when something is already waiting. Serial lines are
// re-polled every second because DCD changes do not wake the wait.
//
// On kDeadline the line and the keyboard that were watched are marked quiet:
// the probes that follow (carrier, key waiting) know nothing has arrived
// without asking the kernel again, until the next write or wait.
WaitEnd WaitForInput(CallerLine* line, SysopKeyboard* keyboard, int timeoutMs);

// The same, until whichever comes first: `timeoutMs` (-1: none) or the tick
// `tick` (none: no tick), the tick exact to the nanosecond, not rounded up to
// a millisecond.
WaitEnd WaitForInputWithin(CallerLine* line, SysopKeyboard* keyboard, int timeoutMs,
                           std::optional<uint64_t> tick);

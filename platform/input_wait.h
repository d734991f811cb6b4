// Sleeping until there is something to do: a byte on the caller's line, a key
// on the sysop's keyboard, a hang-up, a signal, or a deadline. Never spins.
#pragma once

#include "platform/caller_line.h"
#include "platform/sysop_keyboard.h"

// Sleeps until either side may have input, the line may have hung up, a signal
// arrived, or `timeoutMs` passed (-1: no limit). Either pointer may be null.
// Returns at once when something is already waiting. Serial lines are re-polled
// every second because DCD changes do not wake poll.
void WaitForInput(CallerLine* line, SysopKeyboard* keyboard, int timeoutMs);

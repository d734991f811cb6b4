// The one way the Windows layer sleeps: a wait on the handles that can bring
// input, plus the event that Ctrl-C, Ctrl-Break and a closing console window
// set. A Ctrl-C is acted on (the program ends) before this returns.
#pragma once

#include <windows.h>

#include "system/wake_reason.h"

// Waits for any of `handles` (at most MAXIMUM_WAIT_OBJECTS - 1), or the wake
// event, or `timeoutMs` (-1: no limit). A wake-up that came while no one slept
// ends the next sleep at once, a single time. On Ready, `readyIndex` (when not
// null) says which of `handles` was set.
WakeReason SleepOnHandles(const HANDLE* handles, DWORD count, int timeoutMs,
                          DWORD* readyIndex = nullptr);

// The wake event itself, for the console's control handler.
HANDLE WakeEvent();

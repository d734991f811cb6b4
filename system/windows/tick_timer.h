// The waitable timer the Windows layer's waits use for a tick deadline: high
// resolution where the system has one, since the default timer's 15.6 ms steps
// would jitter the animation's 55 ms tick.
#pragma once

#include <windows.h>

#include <cstdint>

// The timer, set to fire when `tick` begins; null when no timer could be set
// (then a wait falls back to a millisecond timeout).
HANDLE ArmTickTimer(uint64_t tick);

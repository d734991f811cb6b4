// One key from either keyboard, as a door key: the caller's terminal decoded
// as it sends keys (see remote_keys.h), the sysop's keyboard as the PC gives
// them (0 and a scan code). Cursor keys fold into the door's two codes; keys
// the door does not use are dropped.
#pragma once

#include <optional>

#include "door/console/console_channels.h"
#include "door/console/door_key_codes.h"

inline constexpr DoorKey kEnter = 13;

// Waits (sleeping) for a key; the local keyboard wins when both have input.
DoorKey ReadDoorKey(DoorConsole& console);

// The key that the bytes waiting now make, without waiting for a first byte
// (an ESC still waits its quarter second for what may follow). None when
// nothing waits or what waited was a key the door does not use.
std::optional<DoorKey> TakeDoorKey(DoorConsole& console);

// Whether the next key is already there to take without waiting, by a look at
// what the console holds (no system call, no watch): a caller's key decoded
// and ready, or a held byte that makes a key by itself (not an ESC, a 0 or,
// on a line that may carry UTF-8, a high byte, whose key may need more), the
// sysop's before the caller's as the keys are taken.
bool DoorKeyHeld(const DoorConsole& console);

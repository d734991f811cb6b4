// One key from either keyboard, with both ways arrow keys arrive folded into
// the door's own codes: ANSI cursor sequences from the caller's terminal, and
// 0 plus a scan code from the local keyboard or scan-code terminals.
#pragma once

#include <cstdint>

#include "door/console/console_channels.h"

using DoorKey = uint8_t;

enum DoorKeyCode : DoorKey {
  KEY_LEFT_UP = 200,  // ESC [ A; 0 then 75 (cursor left)
  KEY_RIGHT = 201,    // 0 then 77 (cursor right)
  KEY_DOWN = 208,     // ESC [ B
  KEY_OTHER = 255,    // any other ESC [ x, or 0 then any other scan code
};

inline constexpr DoorKey kEnter = 13;

// Waits (sleeping) for a key; the local keyboard wins when both have input.
DoorKey ReadDoorKey(DoorConsole& console);

// The mapping of the byte after "ESC [" and of the scan code after 0.
DoorKey MapCursorLetter(uint8_t letter);
DoorKey MapScanCode(uint8_t scanCode);

// The door's key codes: one byte per key, ordinary bytes as typed, and the two
// codes the cursor keys fold into. What a PC scan code becomes is decided here
// for both keyboards, so the caller's terminal and the sysop's agree.
#pragma once

#include <cstdint>
#include <optional>

using DoorKey = uint8_t;

enum DoorKeyCode : DoorKey {
  KEY_LEFT_UP = 200,  // cursor left or up, from either side
  KEY_RIGHT = 201,    // cursor right or down, from either side
};

// The door key of a scan code, or none for a key the door does not use
// (Home, End, Delete, the page keys, the function keys, Alt chords): such a
// key is dropped, never taken as a character.
constexpr std::optional<DoorKey> DoorKeyOfScanCode(uint8_t scanCode) {
  switch (scanCode) {
    case 72:  // up
    case 75:  // left
      return KEY_LEFT_UP;
    case 77:  // right
    case 80:  // down
      return KEY_RIGHT;
    default: return std::nullopt;
  }
}

// ReadDoorKey: one byte from either keyboard, with ESC "[" sequences from the
// caller's terminal and 0-prefixed scan codes folded into the door's key codes.
#include "door/console/door_key.h"

#include "door/console/ansi.h"
#include "platform/input_wait.h"
#include "platform/tick_clock.h"

namespace {

constexpr uint16_t kEscapeWaitHundredths = 25;

// Sleeps until the next key byte is on one side, then takes it, local first.
uint8_t WaitForByte(DoorConsole& console) {
  for (;;) {
    if (LocalKeyWaiting(console)) return ReadLocalByte(console);
    if (!console.call.localMode && RemoteByteWaiting(console)) return ReadRemoteByte(console);
    SleepUntilInput(console, -1);
  }
}

// The pause after an ESC, cut short as soon as a remote byte is there: its
// outcome is the same as sleeping it out and looking once at the end.
bool RemoteByteWithin(DoorConsole& console, uint16_t hundredths) {
  uint64_t deadline = FirstTickShowing(TickHundredths(CurrentTick()) + hundredths);
  for (;;) {
    if (RemoteByteWaiting(console)) return true;
    int ms = MillisecondsUntilTick(deadline);
    if (ms <= 0) return false;
    if (console.call.localMode) {
      SleepUntilTick(deadline);
    } else {
      WaitForInput(&console.line, nullptr, ms);
    }
  }
}

DoorKey FoldEscape(DoorConsole& console) {
  if (!RemoteByteWithin(console, kEscapeWaitHundredths)) return 27;
  uint8_t next = ReadRemoteByte(console);
  if (!RemoteByteWithin(console, kEscapeWaitHundredths)) return next;
  if (next != '[') return next;
  return MapCursorLetter(ReadRemoteByte(console));
}

DoorKey FoldScanCode(DoorConsole& console) {
  if (LocalKeyWaiting(console)) return MapScanCode(ReadLocalByte(console));
  if (RemoteByteWaiting(console)) return MapScanCode(ReadRemoteByte(console));
  return 0;
}

}  // namespace

DoorKey MapCursorLetter(uint8_t letter) {
  switch (letter) {
    case 'A': return KEY_LEFT_UP;
    case 'B': return KEY_DOWN;
    default: return KEY_OTHER;
  }
}

DoorKey MapScanCode(uint8_t scanCode) {
  switch (scanCode) {
    case 75: return KEY_LEFT_UP;
    case 77: return KEY_RIGHT;
    default: return KEY_OTHER;
  }
}

DoorKey ReadDoorKey(DoorConsole& console) {
  DoorKey key = WaitForByte(console);
  if (key == 27) key = FoldEscape(console);
  if (key == 0) key = FoldScanCode(console);
  return key;
}

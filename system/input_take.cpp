// Taking the caller's bytes and the sysop's keys one at a time, the same on
// every system: what the body has taken in is read first, by index, and a
// read that finds nothing sleeps in the layer's one wait until something may
// be there.
#include <algorithm>

#include "system/input_arrival.h"
#include "system/tick_clock.h"

bool LineByteWaiting(CallerLine& line) {
  LineTakeArrived(line);
  return Holding(line.pending);
}

uint8_t LineReadByte(CallerLine& line) {
  for (;;) {
    bool carrier = LineCarrierPresent(line);
    if (Holding(line.pending)) return TakeHeld(line.pending);
    if (!carrier || line.inputEnded) return 0;
    WaitForInput(&line, nullptr, -1);
    line.quiet = false;
    line.askedWhileHolding = false;
  }
}

bool KeyboardByteWaiting(SysopKeyboard& keyboard) {
  KeyboardTakeArrived(keyboard);
  return Holding(keyboard.ready);
}

uint8_t KeyboardReadByte(SysopKeyboard& keyboard) {
  for (;;) {
    KeyboardTakeArrived(keyboard);
    if (Holding(keyboard.ready)) return TakeHeld(keyboard.ready);
    if (keyboard.ended) return 0;
    WaitForInput(nullptr, &keyboard, -1);
    keyboard.quiet = false;
  }
}

int KeyboardDeadlineMs(const SysopKeyboard& keyboard) {
  if (!PcKeyPending(keyboard.decoder)) return -1;
  long long left = keyboard.escapeDeadlineMs - MonotonicMs();
  return static_cast<int>(std::clamp(left, 0LL, kKeyboardEscapeWaitMs));
}

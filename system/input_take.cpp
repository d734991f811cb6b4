// Taking the caller's bytes and the sysop's keys one at a time, the same on
// every system: what the body has taken in is read first, by index, and a
// read that finds nothing sleeps in the layer's one wait until something may
// be there.
#include <algorithm>

#include "system/input_arrival.h"
#include "system/program_exit.h"
#include "system/tick_clock.h"

namespace {

constexpr char kCtrlC = 3;

// A terminal's bytes go through the PC key decoder, and an Escape that
// begins a sequence gets its deadline; other bytes are keys as they are.
void HoldTyped(SysopKeyboard& keyboard, const TypedArrival& got) {
  if (!got.terminalBytes) {
    RoomToHold(keyboard.ready).append(got.bytes);
    return;
  }
  bool wasPending = PcKeyPending(keyboard.decoder);
  PcKeyDecode(keyboard.decoder, got.bytes, RoomToHold(keyboard.ready));
  if (!PcKeyPending(keyboard.decoder)) {
    keyboard.escapeDeadlineMs = 0;
  } else if (!wasPending) {
    keyboard.escapeDeadlineMs = MonotonicMs() + kKeyboardEscapeWaitMs;
  }
}

// A lone Escape whose time is up, or whose keyboard has ended, is decided.
void FlushDueEscape(SysopKeyboard& keyboard) {
  if (!PcKeyPending(keyboard.decoder)) return;
  if (!keyboard.ended && MonotonicMs() < keyboard.escapeDeadlineMs) return;
  PcKeyFlush(keyboard.decoder, RoomToHold(keyboard.ready));
  keyboard.escapeDeadlineMs = 0;
}

// Whatever keys have arrived, taken into `ready`. A keyboard that has ended,
// has no descriptor or is known quiet is not asked. A Ctrl-C among the bytes
// ends the program, looked for before they are decoded, so an Escape just
// before it cannot make it part of an Alt chord.
void KeyboardTakeArrived(SysopKeyboard& keyboard) {
  if (!keyboard.ended && keyboard.fd >= 0 && !keyboard.quiet) {
    TypedArrival got = KeyboardReadArrived(keyboard);
    if (got.bytes.find(kCtrlC) != std::string::npos) ExitOnCtrlC();
    HoldTyped(keyboard, got);
  }
  FlushDueEscape(keyboard);
}

}  // namespace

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

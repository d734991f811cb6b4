// ReadDoorKey: one key from either keyboard, taken from what the input pump
// says has come. The caller's bytes go through the console's remote key
// decoder, which a lone ESC (from either side) waits a quarter second in;
// what it holds after a key (keys ready, a character begun) is taken before
// anything newer. The sysop's 0 and scan code are folded here.
#include "door/console/door_key.h"

#include "door/console/input_pump.h"
#include "door/console/remote_keys.h"
#include "door/console/visit_watch.h"
#include "system/tick_clock.h"

namespace {

// Whether the caller's next byte comes within `hundredths` (0: is already
// there). Only the line counts: the rest of a key begun waits for nothing else.
bool CallerByteWithin(DoorConsole& console, uint16_t hundredths) {
  uint64_t until = FirstTickShowing(TickHundredths(CurrentTick()) + hundredths);
  return NextInput(console, InputWatch{false, false, until}) == InputEvent::kCallerBytes;
}

// The caller's key: the decoder takes what the line holds, and the door waits
// for the next byte only while the key it began is unfinished.
std::optional<DoorKey> CallerKey(DoorConsole& console) {
  for (bool late = false;;) {
    RemoteKeyTake take =
        RemoteKeyFromHeld(console.callerKeys, console.call.lineCharset, console.line.pending, late);
    if (!take.waitHundredths) return take.key;
    late = !CallerByteWithin(console, *take.waitHundredths);
  }
}

// The sysop's 0 and the scan code after it, taken local first as the 0 was;
// a scan code that is not there yet is not waited for.
std::optional<DoorKey> LocalScanKey(DoorConsole& console) {
  HeldBytes* from = nullptr;
  switch (NextInput(console, InputWatch{true, false, CurrentTick()})) {
    case InputEvent::kSysopKeys: from = &console.keyboard.ready; break;
    case InputEvent::kCallerBytes: from = &console.line.pending; break;
    default: return 0;
  }
  uint8_t scanCode = TakeHeld(*from);
  return DoorKeyOfScanCode(scanCode);
}

std::optional<DoorKey> SysopKey(DoorConsole& console) {
  uint8_t byte = TakeHeld(console.keyboard.ready);
  if (byte == 0) return LocalScanKey(console);
  if (byte != 27) return byte;
  // A local Escape looks for a sequence from the caller's terminal, as any
  // ESC does, and is 27 when none comes.
  RemoteKeyBeginEscape(console.callerKeys, console.call.lineCharset);
  return CallerKey(console);
}

// The key the pump's event brings, if it makes one the door uses.
std::optional<DoorKey> KeyOf(DoorConsole& console, InputEvent event) {
  switch (event) {
    case InputEvent::kSysopKeys: return SysopKey(console);
    case InputEvent::kCallerBytes: return CallerKey(console);
    default: return std::nullopt;
  }
}

// A byte that is a whole key: nothing after it can change what it means.
bool MakesKeyAlone(uint8_t byte, bool mayBeUtf8) {
  return byte != 27 && byte != 0 && (!mayBeUtf8 || byte < 0x80);
}

uint8_t NextHeld(const HeldBytes& held) {
  return static_cast<uint8_t>(held.bytes[held.next]);
}

std::optional<DoorKey> Noted(DoorConsole& console, std::optional<DoorKey> key) {
  if (key) NoteCallerKey(console);
  return key;
}

}  // namespace

std::optional<DoorKey> TakeDoorKey(DoorConsole& console) {
  return Noted(console, KeyOf(console, NextInput(console, InputWatch{true, false, CurrentTick()})));
}

// The wait ends at the next warning or end of the visit as well as on input.
DoorKey ReadDoorKey(DoorConsole& console) {
  for (;;) {
    InputEvent event = NextInput(console, InputWatch{});
    if (event == InputEvent::kVisitLimit) WatchVisitLimits(console);
    if (auto key = Noted(console, KeyOf(console, event))) return *key;
  }
}

bool DoorKeyHeld(const DoorConsole& console) {
  bool remote = !console.call.localMode;
  if (remote && RemoteKeyPending(console.callerKeys)) return false;
  if (remote && Holding(console.callerKeys.ready)) return true;
  if (HasLocalKeyboard(console) && Holding(console.keyboard.ready)) {
    return MakesKeyAlone(NextHeld(console.keyboard.ready), false);
  }
  bool mayBeUtf8 = console.call.lineCharset != LineCharset::kCp437;
  return remote && Holding(console.line.pending) &&
         MakesKeyAlone(NextHeld(console.line.pending), mayBeUtf8);
}

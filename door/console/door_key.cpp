// ReadDoorKey: one key from either keyboard, as the input pump makes it of
// what came; the visit's watch is told of each event (a limit that came, a
// key that restarts the idle count) before the key is handed on.
#include "door/console/door_key.h"

#include "door/console/input_pump.h"
#include "door/console/remote_keys.h"
#include "door/console/visit_watch.h"

namespace {

// A byte that is a whole key: nothing after it can change what it means.
bool MakesKeyAlone(uint8_t byte, bool mayBeUtf8) {
  return byte != 27 && byte != 0 && (!mayBeUtf8 || byte < 0x80);
}

uint8_t NextHeld(const HeldBytes& held) {
  return static_cast<uint8_t>(Unread(held).front());
}

}  // namespace

std::optional<DoorKey> TakeDoorKey(DoorConsole& console) {
  InputWatch now{true, false, kLookOnly};
  now.makeKeys = true;
  Input input = NextInput(console, now);
  return WatchVisit(console, input.due, input.action, input.key);
}

// The wait ends at the next warning or end of the visit as well as on input.
DoorKey ReadDoorKey(DoorConsole& console) {
  InputWatch watch;
  watch.makeKeys = true;
  for (;;) {
    Input input = NextInput(console, watch);
    if (auto key = WatchVisit(console, input.due, input.action, input.key)) return *key;
  }
}

bool DoorKeyHeld(const DoorConsole& console) {
  bool remote = !console.call.localMode;
  if (remote && RemoteKeyPending(console.callerKeys)) return false;
  if (remote && !console.callerKeys.ready.empty()) return true;
  if (HasLocalKeyboard(console) && Holding(console.keyboard.ready)) {
    return MakesKeyAlone(NextHeld(console.keyboard.ready), false);
  }
  bool mayBeUtf8 = console.call.lineCharset != LineCharset::kCp437;
  return remote && Holding(console.line.pending) &&
         MakesKeyAlone(NextHeld(console.line.pending), mayBeUtf8);
}

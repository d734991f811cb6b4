// ReadDoorKey: one key from either keyboard, as the input pump makes it of
// what came; the visit's watch is told of each event (a limit that came, a
// key that restarts the idle count) before the key is handed on.
#include "door/console/door_key.h"

#include "door/console/input_pump.h"
#include "door/console/visit_watch.h"
#include "system/tick_clock.h"

std::optional<DoorKey> TakeDoorKey(DoorConsole& console) {
  InputWatch now{true, false, CurrentTick()};
  now.makeKeys = true;
  Input input = NextInput(console, now);
  return WatchVisit(console, input.due, input.key);
}

// The wait ends at the next warning or end of the visit as well as on input.
DoorKey ReadDoorKey(DoorConsole& console) {
  InputWatch watch;
  watch.makeKeys = true;
  for (;;) {
    Input input = NextInput(console, watch);
    if (auto key = WatchVisit(console, input.due, input.key)) return *key;
  }
}

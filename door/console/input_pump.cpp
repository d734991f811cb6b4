// The input pump: look at what is already there, in the order the door takes
// it, and otherwise sleep once in the layer's wait on the line, the keyboard,
// the tick and the next visit limit together.
#include "door/console/input_pump.h"

#include "door/console/remote_keys.h"
#include "door/console/visit_limits.h"
#include "door/console/visit_watch.h"
#include "portable/held_bytes.h"
#include "system/input_wait.h"
#include "system/tick_clock.h"

namespace {

// What is there now, if anything the watch counts (`limitMs`: until the next
// visit limit, 0 when it is due, -1 for none). The sysop's keyboard is asked
// before the carrier watch, so a Ctrl-C that came is acted on first. The
// carrier watch's look at the line is the round's only read of it: what it
// took in is what the caller sent, and a hang-up it found ends the door here.
// (A second read after the watch could find the hang-up itself; the line
// would then be left out of the sleep that follows, and the door would wait
// on the keyboard alone until its idle limit.)
std::optional<InputEvent> WhatIsThere(DoorConsole& console, const InputWatch& watch, int limitMs) {
  bool remote = !console.call.localMode;
  if (watch.limits && limitMs == 0) return InputEvent::kVisitLimit;
  if (watch.keys && remote && RemoteKeyBegun(console.callerKeys)) return InputEvent::kCallerBytes;
  bool sysopKey = watch.keys && HasLocalKeyboard(console) && SysopKeyWaiting(console);
  WatchCaller(console, watch.words);
  if (sysopKey) return InputEvent::kSysopKeys;
  if (remote && Holding(console.line.pending)) return InputEvent::kCallerBytes;
  return std::nullopt;
}

// One sleep until the line or (when keys count) the keyboard may have
// something, the watch's tick, or the next visit limit, whichever is first.
void SleepForNext(CallerLine* line, SysopKeyboard* keyboard, const InputWatch& watch,
                  int limitMs) {
  if (watch.until && (limitMs < 0 || MillisecondsUntilTick(*watch.until) <= limitMs)) {
    WaitForInputUntilTick(line, keyboard, *watch.until);
  } else {
    WaitForInput(line, keyboard, limitMs);
  }
}

}  // namespace

InputEvent NextInput(DoorConsole& console, const InputWatch& watch) {
  CallerLine* line = console.call.localMode ? nullptr : &console.line;
  SysopKeyboard* keyboard = watch.keys && HasLocalKeyboard(console) ? &console.keyboard : nullptr;
  for (bool look = watch.lookFirst;; look = true) {
    int limitMs = watch.limits ? MsUntilNextLimit(console.limits, MonotonicMs()) : -1;
    std::optional<InputEvent> event;
    if (look) event = WhatIsThere(console, watch, limitMs);
    if (event) return *event;
    if (look && watch.until && NanosecondsUntilTick(*watch.until) == 0) return InputEvent::kDeadline;
    SleepForNext(line, keyboard, watch, limitMs);
  }
}

bool PauseForKey(DoorConsole& console, uint16_t hundredths) {
  uint64_t until = FirstTickShowing(TickHundredths(CurrentTick()) + hundredths);
  InputWatch watch{true, true, until, HangUpWords::kCarrierLost, false};
  InputEvent event = NextInput(console, watch);
  for (; event == InputEvent::kVisitLimit; event = NextInput(console, watch)) {
    WatchVisitLimits(console);
  }
  return event != InputEvent::kDeadline;
}

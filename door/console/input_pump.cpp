// The input pump: look at what is already there, in the order the door takes
// it, and otherwise sleep once in the layer's wait on the line, the keyboard,
// the tick and the next visit limit together; then, where the watch asks,
// make the door key of what came.
#include "door/console/input_pump.h"

#include "door/console/remote_keys.h"
#include "door/console/visit_watch.h"
#include "portable/held_bytes.h"
#include "system/input_wait.h"
#include "system/tick_clock.h"

namespace {

// What is there now, if anything the watch counts. The sysop's keyboard is
// asked before the carrier watch, so a Ctrl-C that came is acted on first.
// The carrier watch's look at the line is the round's only read of it: what
// it took in is what the caller sent, and a hang-up it found ends the door
// here. (A second read after the watch could find the hang-up itself; the
// line would then be left out of the sleep that follows, and the door would
// wait on the keyboard alone until its idle limit.)
std::optional<InputEvent> WhatIsThere(DoorConsole& console, const InputWatch& watch) {
  bool remote = !console.call.localMode;
  if (watch.keys && remote && RemoteKeyBegun(console.callerKeys)) return InputEvent::kCallerBytes;
  bool sysopKey = watch.keys && HasLocalKeyboard(console) && SysopKeyWaiting(console);
  WatchCaller(console, watch.words);
  if (sysopKey) return InputEvent::kSysopKeys;
  if (remote && Holding(console.line.pending)) return InputEvent::kCallerBytes;
  return std::nullopt;
}

// The event alone. Each round looks at what is there, then at the limits
// once: what has come (which goes first), or how long the sleep may last. A
// caller who hung up ends the door in the look, before a limit that fell due
// meanwhile. The one sleep ends at the watch's tick or the next limit,
// whichever is first, or when the line or (when keys count) the keyboard may
// have something.
Input WaitForEvent(DoorConsole& console, const InputWatch& watch) {
  CallerLine* line = console.call.localMode ? nullptr : &console.line;
  SysopKeyboard* keyboard = watch.keys && HasLocalKeyboard(console) ? &console.keyboard : nullptr;
  for (bool look = watch.lookFirst;; look = true) {
    std::optional<InputEvent> event;
    if (look) event = WhatIsThere(console, watch);
    // Only the limits and a key's idle count need the time.
    long long nowMs = watch.limits || watch.makeKeys ? MonotonicMs() : 0;
    LimitLook limit;
    if (watch.limits) limit = LookAtLimits(console.limits, nowMs, look);
    if (limit.due.event != LimitEvent::kNone) {
      return Input{InputEvent::kVisitLimit, limit.due, std::nullopt, nowMs};
    }
    if (event) return Input{*event, {}, std::nullopt, nowMs};
    if (look && watch.until && NanosecondsUntilTick(*watch.until) == 0) {
      return Input{InputEvent::kDeadline, {}, std::nullopt, nowMs};
    }
    WaitForInputWithin(line, keyboard, limit.msUntilNext, watch.until);
  }
}

// Whether the caller's next byte comes within `hundredths` (0: is already
// there). Only the line counts: the rest of a key begun waits for nothing else.
bool CallerByteWithin(DoorConsole& console, uint16_t hundredths) {
  uint64_t until = FirstTickShowing(TickHundredths(CurrentTick()) + hundredths);
  return WaitForEvent(console, InputWatch{false, false, until}).event == InputEvent::kCallerBytes;
}

// The caller's key: the decoder takes what the line holds, and the pump
// waits for the next byte only while the key it began is unfinished. A
// sysop's Escape (`escapeFirst`) begins the key as if the caller's terminal
// had sent it, so the line's next bytes may finish it.
std::optional<DoorKey> CallerKey(DoorConsole& console, bool escapeFirst) {
  std::optional<uint16_t> wait;  // how long the key begun waits for its next byte
  for (;; escapeFirst = false) {
    bool late = wait && !CallerByteWithin(console, *wait);
    RemoteKeyTake take = RemoteKeyFromHeld(console.callerKeys, console.call.lineCharset,
                                           console.line.pending, late, escapeFirst);
    if (!take.waitHundredths) return take.key;
    wait = take.waitHundredths;
  }
}

// The sysop's 0 and the scan code after it, taken local first as the 0 was;
// a scan code that is not there yet is not waited for.
std::optional<DoorKey> LocalScanKey(DoorConsole& console) {
  HeldBytes* from = nullptr;
  switch (WaitForEvent(console, InputWatch{true, false, kLookOnly}).event) {
    case InputEvent::kSysopKeys: from = &console.keyboard.ready; break;
    case InputEvent::kCallerBytes: from = &console.line.pending; break;
    default: return 0;
  }
  return DoorKeyOfScanCode(TakeHeld(*from));
}

// The key an event brings, if it makes one the door uses. The sysop's 0
// takes its scan code; the sysop's Escape looks for a sequence from the
// caller's terminal, as any ESC does, and is 27 when none comes, so it ends
// as the caller's keys do.
std::optional<DoorKey> KeyOf(DoorConsole& console, InputEvent event) {
  bool sysop = event == InputEvent::kSysopKeys;
  if (!sysop && event != InputEvent::kCallerBytes) return std::nullopt;
  if (sysop) {
    uint8_t byte = TakeHeld(console.keyboard.ready);
    if (byte == 0) return LocalScanKey(console);
    if (byte != 27) return byte;
  }
  return CallerKey(console, sysop);
}

}  // namespace

Input NextInput(DoorConsole& console, const InputWatch& watch) {
  Input input = WaitForEvent(console, watch);
  if (watch.makeKeys) input.key = KeyOf(console, input.event);
  input.action = WatchActionFor(console.limits, input.due, input.key.has_value(), input.seenMs);
  return input;
}

bool PauseForKey(DoorConsole& console, uint16_t hundredths) {
  uint64_t until = FirstTickShowing(TickHundredths(CurrentTick()) + hundredths);
  InputWatch watch{true, true, until, HangUpWords::kCarrierLost, false};
  Input input = NextInput(console, watch);
  for (; input.event == InputEvent::kVisitLimit; input = NextInput(console, watch)) {
    WatchVisit(console, input.due, input.action, std::nullopt);
  }
  return input.event != InputEvent::kDeadline;
}

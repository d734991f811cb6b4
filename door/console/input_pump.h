// The door's one input pump: one wait for whatever comes next (a caller's
// byte, a sysop's key, a tick, a visit limit falling due) handed on as one
// event. The carrier and Ctrl-C watch run in it, so a caller who hangs up
// ends the door here; the key decoders and the visit's limits are fed from
// its events, and nothing above it probes the line or the keyboard.
#pragma once

#include <cstdint>
#include <optional>

#include "door/console/console_channels.h"
#include "door/console/door_key_codes.h"
#include "door/console/visit_limits.h"

enum class InputEvent {
  kCallerBytes,  // the caller's bytes are held, or a key of theirs is begun
  kSysopKeys,    // the sysop's keys are held
  kDeadline,     // the wait's tick came with nothing else
  kVisitLimit,   // a warning or the end of the visit has come (visit_watch.h acts)
};

// A tick long past (the tick clock counts from a fixed start): a watch with
// it as `until` only looks at what is there, and reads no clock for it.
inline constexpr uint64_t kLookOnly = 0;

struct InputWatch {
  // The sysop's keys and a key begun on the line count; without them only
  // the line's next byte does (the rest of a key begun).
  bool keys = true;
  bool limits = true;                        // a visit limit falling due counts
  std::optional<uint64_t> until;             // the tick the wait ends at; none: no end
  HangUpWords words = HangUpWords::kBummer;  // said when the caller is gone
  // Look at what is there before the first sleep. A pause sleeps first: the
  // sleep itself ends at once for what is there, and one that runs to its
  // end leaves both sides known quiet, so looking afterwards costs nothing.
  bool lookFirst = true;
  // The caller's bytes and the sysop's keys are made into the door key they
  // begin (the rest of a key begun is waited for here); a pause only wants
  // to know that something came.
  bool makeKeys = false;
};

// What came, as one event.
struct Input {
  InputEvent event = InputEvent::kDeadline;
  DueLimit due;                // with kVisitLimit: the warning or end, taken (it comes once)
  std::optional<DoorKey> key;  // with makeKeys: the key the bytes made, if the door uses it
  long long seenMs = 0;        // the monotonic time of the look that saw it (with
                               // limits or makeKeys watched; else 0)
  // What the visit's watch is to do for it, the key already noted in the
  // limits (visit_watch.h acts on it).
  WatchAction action = WatchAction::kNone;
};

// Waits until one of the things `watch` counts comes, and says which. What
// is already there is said at once, in this order: a visit limit due, the
// caller's key begun, the sysop's keys, the caller's bytes. A wait whose
// `until` has passed only looks. With `makeKeys` a key is made of what came:
// the caller's bytes go through the console's remote key decoder, which a
// lone ESC (from either side) waits a quarter second in; what it holds after
// a key (keys ready, a character begun) is taken before anything newer; the
// sysop's 0 and the scan code after it are folded into one key. The visit's
// limits are fed what came: a key made restarts the idle count there, and
// the event's `action` says what the visit's watch is to do.
Input NextInput(DoorConsole& console, const InputWatch& watch);

// The animations' pause: returns once the tick clock shows at least
// `hundredths` more than now (2 lasts until the next tick), or sooner when a
// key or a byte from the caller comes (true then). A visit limit that falls
// due meanwhile is acted on (visit_watch.h) and the pause goes on; a caller
// who is gone ends the door with "■ CARRIER LOST! ".
bool PauseForKey(DoorConsole& console, uint16_t hundredths);

// The door's two parties: the caller's line and the sysop's console, which
// mirrors every byte the caller gets. SendText is the one output choke point:
// carrier check, local copy first, then the line. The carrier watch ends the
// door (clear screen locally, its message, exit code 0) when a remote caller
// is gone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "door/console/call_info.h"
#include "door/console/console_use.h"
#include "door/console/line_pace.h"
#include "door/console/message_aim.h"
#include "door/console/remote_keys.h"
#include "door/console/visit_limits.h"
#include "system/caller_line.h"
#include "system/sysop_console.h"
#include "system/sysop_keyboard.h"

struct DoorConsole {
  CallInfo call;
  CallerLine line;
  SysopConsole screen;
  bool copyVisit = true;  // the caller's bytes are copied onto `screen` when it is open
  SysopKeyboard keyboard;
  // The line is the console's own stream (port 0, or the same socket or
  // terminal): bytes go out once, keys come in once, from the line.
  bool sameStream = false;
  // The caller's batch (CallerLine::batches) during which the keyboard was
  // last asked for keys: while that batch lasts, and the door neither writes
  // nor waits, it is not asked again.
  uint32_t keyboardAskedInBatch = 0;
  // The caller's key decoder, kept from key to key: after a key it may still
  // hold keys ready or a character begun (door_key.h).
  RemoteKeyDecoder callerKeys;
  VisitLimits limits;          // the idle limit and the time left (visit_watch.h)
  LinePace pace;               // what a line with a rate may still be carrying (line_pace.h)
  std::string lastColors;      // the last colour sequence sent: the screen's colours now
  std::size_t noticeLength = 0;  // the warning on the bottom row, to blank it again
  std::optional<MessageAim> messagesAimed;  // door_line.h
};

// Standard output as the sysop's screen, standard input as the keyboard, each
// as `setting` and the streams' kinds decide (console_use.h); a stream left
// out is never read or written. Called once, before anything is shown.
void OpenDoorConsole(DoorConsole& console, ConsoleSetting setting);

bool CarrierPresent(DoorConsole& console);

// Whether the sysop's keyboard is read at all: always on a local call, and on
// a remote one unless the line is the console's own stream.
bool HasLocalKeyboard(const DoorConsole& console);

// Whether a key waits on the sysop's keyboard (taking in what arrived, so a
// Ctrl-C ends the program here). While the caller's keys are held in a batch
// the keyboard is asked once for that batch.
bool SysopKeyWaiting(DoorConsole& console);
// The caller's copy: CP437 bytes, sent as UTF-8 on a UTF-8 line.
void SendRemoteBytes(DoorConsole& console, std::string_view bytes);
// The bytes SendRemoteBytes would give the line for `cp437`.
std::string RemoteBytesOf(const DoorConsole& console, std::string_view cp437);

// Ends the door with "■ BUMMER! User hanged up on ya " when a remote caller's
// carrier is gone.
void CheckCarrier(DoorConsole& console);

// What the door says when the caller turns out to be gone: "■ BUMMER! ..."
// while it waits for a key or writes, "■ CARRIER LOST! " while it animates.
enum class HangUpWords { kBummer, kCarrierLost };

// The carrier watch: ends the door with `words` when a remote caller's
// carrier is gone or the host hung up, and when a local caller's keyboard has
// closed with no key left to read.
void WatchCaller(DoorConsole& console, HangUpWords words);

// True when an animation frame may go out now: the line is fast, or it holds
// no more than a quarter of a second of its rate. What it holds is what the
// rate cannot have carried yet, or less where the system counts less still
// queued on the line; the count is asked only while the rate says something
// is still on its way, so a line that keeps up costs no system call.
bool LineHasRoom(DoorConsole& console);

// Every byte to the caller and the sysop passes here.
void SendText(DoorConsole& console, std::string_view bytes);

// All the elements joined into one SendText: the same bytes in one write on
// each channel, with one carrier check before them. For many small pieces
// built apart, such as a wall's cells or the lines of the background.
void SendJoined(DoorConsole& console, const std::vector<std::string>& sends);

// Leaves the last screen up about two seconds before the door ends, so the
// caller can read it before the host draws over it; a key or a hang-up ends
// the wait sooner. Sends nothing.
void HoldLastScreen(DoorConsole& console);

// Both channels of the door and the carrier watch over them. In local mode the
// line is never touched: on port 0 it is the very stream the keyboard reads.
#include "door/console/console_channels.h"

#include <string>

#include "door/console/ansi.h"
#include "system/console_streams.h"
#include "portable/cp437.h"
#include "system/event_log.h"
#include "system/last_screen.h"
#include "system/monotonic_ns.h"
#include "system/program_exit.h"
#include "system/sysop_message.h"
#include "system/write_all.h"

namespace {

constexpr std::string_view kBummerMessage = "\xFE BUMMER! User hanged up on ya \x07";
constexpr std::string_view kCarrierLostMessage = "\xFE CARRIER LOST! \x07";

// What the last screen waits on: the line unless the call is local, the
// keyboard unless it is the line's own stream.
CallerLine* WatchedLine(DoorConsole& console) {
  return console.call.localMode ? nullptr : &console.line;
}

SysopKeyboard* WatchedKeyboard(DoorConsole& console) {
  return HasLocalKeyboard(console) ? &console.keyboard : nullptr;
}

// The clear screen goes out with the message, to the sysop alone: going
// through SendText would run the carrier watch again, and with the hang-up
// still pending it would never get past it; and when the console is the
// line's own stream, the caller who is gone must get nothing more.
[[noreturn]] void EndAsHangUp(DoorConsole& console, std::string_view message) {
  console.call.localMode = true;
  LogEvent("hangup", "");
  SysopLine(ClearScreenBytes() + std::string(message));
  EndProgram(0);
}

// A remote caller whose carrier is gone, or a host that hung up with a signal.
void WatchCarrier(DoorConsole& console, std::string_view message) {
  if (HangupSignalled()) EndAsHangUp(console, message);
  if (!CarrierPresent(console)) EndAsHangUp(console, message);
}

// A local caller whose keyboard has closed can never press another key. The
// visit ends like a hang-up when the door looks for a key, so it never spins
// on a dead keyboard; what the door still has to show before that goes out.
void WatchLocalKeyboard(DoorConsole& console, std::string_view message) {
  if (!console.call.localMode || !console.keyboard.ended) return;
  if (!KeyboardByteWaiting(console.keyboard)) EndAsHangUp(console, message);
}

// The sysop's Ctrl-C is noticed while the door writes, not only at the next
// key read, so a door that is only drawing can still be stopped.
void NoticeCtrlC(DoorConsole& console) {
  if (HasLocalKeyboard(console)) SysopKeyWaiting(console);
}

// What the line still holds, where the system counts it, lowers what the rate
// says is queued.
void LookAtLine(DoorConsole& console, uint64_t now) {
  if (QueuedAt(console.pace, now) == 0) return;
  if (std::optional<std::size_t> onLine = LineOutputQueued(console.line)) {
    NoteMeasured(console.pace, *onLine, now);
  }
}

}  // namespace

// The keyboard and the line are separate streams; with one shared stream the
// caller's keys are read from the line only.
bool HasLocalKeyboard(const DoorConsole& console) {
  return console.call.localMode || !console.sameStream;
}

// A flood from the caller costs no system call per key this way, and the
// sysop's keys (Ctrl-C too) are still seen before the next batch is read.
bool SysopKeyWaiting(DoorConsole& console) {
  if (Holding(console.keyboard.ready)) return true;
  bool holding = Holding(console.line.pending);
  if (holding && console.keyboardAskedInBatch == console.line.batches) return false;
  console.keyboardAskedInBatch = console.line.batches;
  return KeyboardByteWaiting(console.keyboard);
}

// A door in the background of a terminal may still tell the sysop something
// on it; the write must not stop the door.
void OpenDoorConsole(DoorConsole& console, ConsoleSetting setting) {
  WriteToTerminalInBackground();
  ConsoleUse use = ChooseConsoleUse(setting, DescribeConsoleStream(0), DescribeConsoleStream(1));
  console.screen = SysopConsole{};
  if (use.mirror) OpenSysopConsole(console.screen, NonBlockingWriter(1));
  console.copyVisit = use.copyVisit;
  OpenSysopKeyboard(console.keyboard, use.keyboard ? 0 : -1, TypedText::kCp437);
}

bool CarrierPresent(DoorConsole& console) {
  if (console.call.localMode) return true;
  return LineCarrierPresent(console.line);
}

void CheckCarrier(DoorConsole& console) {
  WatchCarrier(console, kBummerMessage);
}

void WatchCaller(DoorConsole& console, HangUpWords words) {
  std::string_view message = words == HangUpWords::kBummer ? kBummerMessage : kCarrierLostMessage;
  WatchCarrier(console, message);
  WatchLocalKeyboard(console, message);
}

std::string RemoteBytesOf(const DoorConsole& console, std::string_view cp437) {
  if (console.call.lineCharset == LineCharset::kUtf8) return Cp437ToUtf8(cp437);
  return std::string(cp437);
}

void SendRemoteBytes(DoorConsole& console, std::string_view bytes) {
  std::string utf8;
  if (console.call.lineCharset == LineCharset::kUtf8) {
    utf8 = Cp437ToUtf8(bytes);
    bytes = utf8;
  }
  LineWrite(console.line, bytes);
  if (IsPaced(console.pace)) NoteSent(console.pace, bytes.size(), MonotonicNs());
}

bool LineHasRoom(DoorConsole& console) {
  if (!IsPaced(console.pace) || console.call.localMode) return true;
  uint64_t now = MonotonicNs();
  LookAtLine(console, now);
  return HasRoom(console.pace, now);
}

void SendText(DoorConsole& console, std::string_view bytes) {
  CheckCarrier(console);
  NoticeCtrlC(console);
  if (bytes.empty()) return;
  if (std::string_view colors = LastColorSequence(bytes); !colors.empty()) {
    console.lastColors.assign(colors);
  }
  // With one stream the caller's copy is the sysop's copy; otherwise the
  // sysop's copy goes first.
  bool ownKeyboard = HasLocalKeyboard(console);
  if (ownKeyboard) {
    // What the door knew of the keyboard is old after a write (the line's own
    // write forgets what it knew of the line).
    console.keyboard.quiet = false;
    console.keyboardAskedInBatch = 0;
    if (console.screen.fd >= 0 && console.copyVisit) ConsoleWrite(console.screen, bytes);
  }
  if (!ownKeyboard || !console.call.localMode) SendRemoteBytes(console, bytes);
}

void SendJoined(DoorConsole& console, const std::vector<std::string>& sends) {
  std::size_t size = 0;
  for (const std::string& send : sends) size += send.size();
  std::string joined;
  joined.reserve(size);
  for (const std::string& send : sends) joined += send;
  SendText(console, joined);
}

void HoldLastScreen(DoorConsole& console) {
  LingerOnLastScreen(WatchedLine(console), WatchedKeyboard(console));
}

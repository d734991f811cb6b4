// ReadDoorKey: one key from either keyboard. The caller's bytes go through the
// console's remote key decoder, which a lone ESC (from either side) waits a
// quarter second in; what it holds after a key (keys ready, a character
// begun) is taken before anything newer. The sysop's 0 and scan code are
// folded here.
#include "door/console/door_key.h"

#include "door/console/remote_keys.h"
#include "door/console/visit_watch.h"
#include "system/input_wait.h"
#include "system/tick_clock.h"

namespace {

constexpr uint16_t kEscapeWaitHundredths = 25;

// The pause after an ESC, cut short as soon as a remote byte is there: its
// outcome is the same as sleeping it out and looking once at the end.
bool RemoteByteWithin(DoorConsole& console, uint16_t hundredths) {
  uint64_t deadline = FirstTickShowing(TickHundredths(CurrentTick()) + hundredths);
  for (;;) {
    if (RemoteByteWaiting(console)) return true;
    int ms = MillisecondsUntilTick(deadline);
    if (ms <= 0) return false;
    if (console.call.localMode) {
      SleepUntilTick(deadline);
    } else {
      WaitForInput(&console.line, nullptr, ms);
    }
  }
}

// Feeds the decoder the caller's bytes until it gives a key or is done with a
// key it drops. An unfinished ESC sequence or character waits a quarter second
// for each next byte; a 0 takes its scan code only if one is already there.
std::optional<DoorKey> FinishRemoteKey(DoorConsole& console, RemoteKeyDecoder& decoder) {
  while (RemoteKeyPending(decoder)) {
    uint16_t wait = RemoteKeyAwaitsScanCode(decoder) ? 0 : kEscapeWaitHundredths;
    if (!RemoteByteWithin(console, wait)) return RemoteKeyFlush(decoder);
    if (auto key = RemoteKeyFeed(decoder, ReadRemoteByte(console))) return key;
  }
  return std::nullopt;
}

// The console's decoder, set for the line's character set (which start-up
// decides after the console is made).
RemoteKeyDecoder& DecoderForLine(DoorConsole& console) {
  RemoteKeyDecoder& decoder = console.callerKeys;
  if (!RemoteKeyPending(decoder) && !Holding(decoder.ready)) {
    decoder = NewRemoteKeyDecoder(console.call.lineCharset);
  }
  return decoder;
}

// A key the decoder already holds, or the end of the one it has begun.
std::optional<DoorKey> BegunCallerKey(DoorConsole& console) {
  if (auto key = RemoteKeyTakeReady(console.callerKeys)) return key;
  return FinishRemoteKey(console, console.callerKeys);
}

// The sysop's 0 and the scan code after it, taken local first as the 0 was.
std::optional<DoorKey> LocalScanKey(DoorConsole& console) {
  if (LocalKeyWaiting(console)) return DoorKeyOfScanCode(ReadLocalByte(console));
  if (RemoteByteWaiting(console)) return DoorKeyOfScanCode(ReadRemoteByte(console));
  return 0;
}

std::optional<DoorKey> LocalKey(DoorConsole& console) {
  uint8_t byte = ReadLocalByte(console);
  if (byte == 0) return LocalScanKey(console);
  if (byte != 27) return byte;
  // A local Escape looks for a sequence from the caller's terminal, as any
  // ESC does, and is 27 when none comes.
  RemoteKeyDecoder& decoder = DecoderForLine(console);
  RemoteKeyFeed(decoder, byte);
  return FinishRemoteKey(console, decoder);
}

bool KeyByteWaiting(DoorConsole& console) {
  if (!console.call.localMode && CallerKeyBegun(console)) return true;
  if (LocalKeyWaiting(console)) return true;
  return !console.call.localMode && RemoteByteWaiting(console);
}

// The caller's bytes already read come before any newer key of either side.
std::optional<DoorKey> TakeKeyFromEitherSide(DoorConsole& console) {
  if (!console.call.localMode && CallerKeyBegun(console)) return BegunCallerKey(console);
  if (LocalKeyWaiting(console)) return LocalKey(console);
  if (console.call.localMode || !RemoteByteWaiting(console)) return std::nullopt;
  RemoteKeyDecoder& decoder = DecoderForLine(console);
  if (auto key = RemoteKeyFeed(decoder, ReadRemoteByte(console))) return key;
  return FinishRemoteKey(console, decoder);
}

}  // namespace

std::optional<DoorKey> TakeDoorKey(DoorConsole& console) {
  std::optional<DoorKey> key = TakeKeyFromEitherSide(console);
  if (key) NoteCallerKey(console);
  return key;
}

// The wait ends at the next warning or end of the visit as well as on input.
DoorKey ReadDoorKey(DoorConsole& console) {
  for (;;) {
    WatchVisitLimits(console);
    if (!KeyByteWaiting(console)) {
      SleepUntilInput(console, MsUntilVisitLimit(console));
      continue;
    }
    if (auto key = TakeDoorKey(console)) return *key;
  }
}

// Door keys from the caller's line: the PC key decoder does the terminal's
// sequences; what it gives is read here as door keys, a scan code dropped or
// folded, or the 0 that starts a scan-code key.
#include "door/console/remote_keys.h"

#include <string>

namespace {

// What the PC key decoder gave, read as door keys into `ready`: a key's 0 and
// scan code together, a 0 at the end that waits for its scan code, or a byte.
void TakePcBytes(RemoteKeyDecoder& decoder, std::string_view pc) {
  for (std::size_t i = 0; i < pc.size(); ++i) {
    if (pc[i] != 0) {
      RoomToHold(decoder.ready).push_back(pc[i]);
    } else if (i + 1 == pc.size()) {
      decoder.scanCodeNext = true;
    } else if (auto key = DoorKeyOfScanCode(static_cast<uint8_t>(pc[++i]))) {
      RoomToHold(decoder.ready).push_back(static_cast<char>(*key));
    }
  }
}

// An ESC sequence or a character waits a quarter second for each next byte; a
// 0 takes its scan code only if one is already there.
constexpr uint16_t kEscapeWaitHundredths = 25;

// The decoder is made for the line's character set, which start-up decides
// after the console is made; it lives from key to key after that.
void MakeFor(RemoteKeyDecoder& decoder, LineCharset charset) {
  if (decoder.charset != charset) decoder = NewRemoteKeyDecoder(charset);
}

// How long the key begun waits for its next byte, if it is unfinished.
std::optional<uint16_t> WaitForNextByte(const RemoteKeyDecoder& decoder) {
  if (!RemoteKeyPending(decoder)) return std::nullopt;
  return RemoteKeyAwaitsScanCode(decoder) ? uint16_t{0} : kEscapeWaitHundredths;
}

// Feeds held bytes, the first of a new key and then while the key they began
// is unfinished.
RemoteKeyTake KeyFromHeld(RemoteKeyDecoder& decoder, HeldBytes& pending) {
  for (bool first = !RemoteKeyPending(decoder); first || RemoteKeyPending(decoder); first = false) {
    if (!Holding(pending)) return {std::nullopt, WaitForNextByte(decoder)};
    if (auto key = RemoteKeyFeed(decoder, TakeHeld(pending))) return {key, std::nullopt};
  }
  return {};
}

}  // namespace

RemoteKeyTake RemoteKeyFromHeld(RemoteKeyDecoder& decoder, LineCharset charset,
                                HeldBytes& pending, bool late, bool escapeFirst) {
  MakeFor(decoder, charset);
  if (escapeFirst) RemoteKeyFeed(decoder, 27);
  if (late) return {RemoteKeyFlush(decoder), std::nullopt};
  if (auto key = RemoteKeyTakeReady(decoder)) return {key, std::nullopt};
  return KeyFromHeld(decoder, pending);
}

RemoteKeyDecoder NewRemoteKeyDecoder(LineCharset charset) {
  RemoteKeyDecoder decoder;
  decoder.charset = charset;
  decoder.terminal.unicodeToCp437 = charset != LineCharset::kCp437;
  decoder.terminal.cp437WhenNotUtf8 = charset == LineCharset::kAuto;
  decoder.terminal.escapeThenByte = EscapeThenByte::kDropEscape;
  return decoder;
}

std::optional<DoorKey> RemoteKeyFeed(RemoteKeyDecoder& decoder, uint8_t byte) {
  if (decoder.scanCodeNext) {
    decoder.scanCodeNext = false;
    return DoorKeyOfScanCode(byte);
  }
  std::string pc;
  PcKeyDecode(decoder.terminal, std::string_view(reinterpret_cast<const char*>(&byte), 1), pc);
  TakePcBytes(decoder, pc);
  return RemoteKeyTakeReady(decoder);
}

std::optional<DoorKey> RemoteKeyTakeReady(RemoteKeyDecoder& decoder) {
  if (!Holding(decoder.ready)) return std::nullopt;
  return static_cast<DoorKey>(TakeHeld(decoder.ready));
}

bool RemoteKeyPending(const RemoteKeyDecoder& decoder) {
  return decoder.scanCodeNext || PcKeyPending(decoder.terminal);
}

bool RemoteKeyBegun(const RemoteKeyDecoder& decoder) {
  return Holding(decoder.ready) || RemoteKeyPending(decoder);
}

bool RemoteKeyAwaitsScanCode(const RemoteKeyDecoder& decoder) {
  return decoder.scanCodeNext;
}

std::optional<DoorKey> RemoteKeyFlush(RemoteKeyDecoder& decoder) {
  if (decoder.scanCodeNext) {
    decoder.scanCodeNext = false;
    return 0;
  }
  std::string pc;
  PcKeyFlush(decoder.terminal, pc);
  TakePcBytes(decoder, pc);
  return RemoteKeyTakeReady(decoder);
}

void RemoteKeysDecode(RemoteKeyDecoder& decoder, std::string_view bytes, std::string& keys) {
  for (char c : bytes) {
    if (auto key = RemoteKeyFeed(decoder, static_cast<uint8_t>(c))) keys.push_back(static_cast<char>(*key));
    keys += Unread(decoder.ready);
    DropHeld(decoder.ready);
  }
}

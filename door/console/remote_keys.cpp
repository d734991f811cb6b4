// Door keys from the caller's line: the PC key decoder does the terminal's
// sequences; what it gives is read here as door keys, a scan code dropped or
// folded, or the 0 that starts a scan-code key.
#include "door/console/remote_keys.h"

#include <string>

namespace {

// An ESC sequence or a character waits a quarter second for each next byte; a
// 0 takes its scan code only if one is already there.
constexpr uint16_t kEscapeWaitHundredths = 25;

// The decoder is made for the line's character set, which start-up decides
// after the console is made; it lives from key to key after that.
void MakeFor(RemoteKeyDecoder& decoder, LineCharset charset) {
  if (decoder.charset != charset) decoder = NewRemoteKeyDecoder(charset);
}

// What the PC key decoder makes of `byte`, or, with none, of no more bytes
// coming in time.
std::string PcBytesOf(PcKeyDecoder& terminal, std::optional<uint8_t> byte) {
  std::string pc;
  if (!byte) {
    PcKeyFlush(terminal, pc);
  } else {
    PcKeyDecode(terminal, std::string_view(reinterpret_cast<const char*>(&*byte), 1), pc);
  }
  return pc;
}

// What the PC key decoder gave, read as door keys: a key's 0 and scan code
// together, a 0 at the end that waits for its scan code, or a byte. The first
// key is given; any others wait in `ready`.
std::optional<DoorKey> KeysOf(RemoteKeyDecoder& decoder, std::string_view pc) {
  std::string keys;
  for (std::size_t i = 0; i < pc.size(); ++i) {
    if (pc[i] != 0) {
      keys.push_back(pc[i]);
    } else if (i + 1 == pc.size()) {
      decoder.scanCodeNext = true;
    } else if (auto key = DoorKeyOfScanCode(static_cast<uint8_t>(pc[++i]))) {
      keys.push_back(static_cast<char>(*key));
    }
  }
  if (keys.empty()) return std::nullopt;
  decoder.ready.append(keys, 1);
  return static_cast<DoorKey>(static_cast<uint8_t>(keys[0]));
}

// One step of the decoder: `byte` taken, or (none) no more came in time. A 0
// waiting for its scan code takes this byte as it (and is 0 alone when none
// came); anything else goes through the PC key decoder.
std::optional<DoorKey> RemoteKeyStep(RemoteKeyDecoder& decoder, std::optional<uint8_t> byte) {
  if (!decoder.scanCodeNext) {
    std::string pc = PcBytesOf(decoder.terminal, byte);
    return KeysOf(decoder, pc);
  }
  decoder.scanCodeNext = false;
  return byte ? DoorKeyOfScanCode(*byte) : std::optional<DoorKey>(0);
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
    if (auto key = RemoteKeyStep(decoder, TakeHeld(pending))) return {key, std::nullopt};
  }
  return {};
}

}  // namespace

RemoteKeyTake RemoteKeyFromHeld(RemoteKeyDecoder& decoder, LineCharset charset,
                                HeldBytes& pending, bool late, bool escapeFirst) {
  MakeFor(decoder, charset);
  if (auto key = RemoteKeyTakeReady(decoder)) return {key, std::nullopt};
  if (escapeFirst) RemoteKeyStep(decoder, 27);
  if (late) return {RemoteKeyStep(decoder, std::nullopt), std::nullopt};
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
  return RemoteKeyStep(decoder, byte);
}

std::optional<DoorKey> RemoteKeyFlush(RemoteKeyDecoder& decoder) {
  return RemoteKeyStep(decoder, std::nullopt);
}

std::optional<DoorKey> RemoteKeyTakeReady(RemoteKeyDecoder& decoder) {
  if (decoder.ready.empty()) return std::nullopt;
  auto key = static_cast<DoorKey>(static_cast<uint8_t>(decoder.ready.front()));
  decoder.ready.erase(0, 1);
  return key;
}

bool RemoteKeyPending(const RemoteKeyDecoder& decoder) {
  return decoder.scanCodeNext || PcKeyPending(decoder.terminal);
}

bool RemoteKeyBegun(const RemoteKeyDecoder& decoder) {
  return !decoder.ready.empty() || RemoteKeyPending(decoder);
}

bool RemoteKeyAwaitsScanCode(const RemoteKeyDecoder& decoder) {
  return decoder.scanCodeNext;
}

void RemoteKeysDecode(RemoteKeyDecoder& decoder, std::string_view bytes, std::string& keys) {
  for (char c : bytes) {
    if (auto key = RemoteKeyStep(decoder, static_cast<uint8_t>(c))) keys.push_back(static_cast<char>(*key));
    keys += decoder.ready;
    decoder.ready.clear();
  }
}

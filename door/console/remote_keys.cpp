// Door keys from the caller's line: the PC key decoder does the terminal's
// sequences; what it gives is read here as a door key, a scan code dropped or
// folded, or the 0 that starts a scan-code key.
#include "door/console/remote_keys.h"

#include <string>

namespace {

// What the PC key decoder gave for one byte: nothing, one byte, or a key's 0
// and scan code together.
std::optional<DoorKey> DoorKeyOfPcBytes(RemoteKeyDecoder& decoder, const std::string& pc) {
  if (pc.empty()) return std::nullopt;
  if (pc.size() == 2) return DoorKeyOfScanCode(static_cast<uint8_t>(pc[1]));
  if (pc[0] == 0) {
    decoder.scanCodeNext = true;
    return std::nullopt;
  }
  return static_cast<DoorKey>(pc[0]);
}

}  // namespace

RemoteKeyDecoder NewRemoteKeyDecoder(bool utf8) {
  RemoteKeyDecoder decoder;
  decoder.terminal.unicodeToCp437 = utf8;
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
  return DoorKeyOfPcBytes(decoder, pc);
}

bool RemoteKeyPending(const RemoteKeyDecoder& decoder) {
  return decoder.scanCodeNext || PcKeyPending(decoder.terminal);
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
  return DoorKeyOfPcBytes(decoder, pc);
}

void RemoteKeysDecode(RemoteKeyDecoder& decoder, std::string_view bytes, std::string& keys) {
  for (char c : bytes) {
    if (auto key = RemoteKeyFeed(decoder, static_cast<uint8_t>(c))) keys.push_back(static_cast<char>(*key));
  }
}

// The caller's keys as their terminal sends them, turned into door keys: a
// state record fed the line's bytes one at a time. ESC sequences (CSI with
// parameters, SS3), DEL as Backspace and, on a UTF-8 line, characters as their
// CP437 bytes (on a line of either character set, other high bytes as CP437)
// come from the PC key decoder; 0 and a scan code, as scan-code
// terminals send keys, is folded here. When a pending ESC has waited long
// enough is for the reader to decide.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "door/console/call_info.h"
#include "door/console/door_key_codes.h"
#include "portable/held_bytes.h"
#include "portable/pc_keys.h"

struct RemoteKeyDecoder {
  std::optional<LineCharset> charset;  // what it was made for; none: not made yet
  PcKeyDecoder terminal;
  bool scanCodeNext = false;  // a 0 came: the next byte is a scan code
  // Keys completed beyond the one a feed or flush gave, oldest first: on a
  // line of either character set, bytes that turn out to be no UTF-8
  // character come out as several CP437 keys at once. One byte completes at
  // most four, and these are taken before the next byte is fed, so a short
  // string taken from the front holds them.
  std::string ready;
};

// A decoder for a caller typing in `charset`.
RemoteKeyDecoder NewRemoteKeyDecoder(LineCharset charset);

// Takes one byte; gives the first key it completes, if any (the others wait
// in `ready`). A key the door does not use is consumed whole and gives
// nothing.
std::optional<DoorKey> RemoteKeyFeed(RemoteKeyDecoder& decoder, uint8_t byte);

// The oldest key waiting in `ready`, if any.
std::optional<DoorKey> RemoteKeyTakeReady(RemoteKeyDecoder& decoder);

// True while an ESC sequence, a UTF-8 character or a scan code is unfinished.
bool RemoteKeyPending(const RemoteKeyDecoder& decoder);

// True while keys wait in `ready` or one is unfinished: the caller's bytes
// already read come before any newer key.
bool RemoteKeyBegun(const RemoteKeyDecoder& decoder);

// True when only a 0 pends: its scan code comes at once or not at all, so
// there is nothing to wait for.
bool RemoteKeyAwaitsScanCode(const RemoteKeyDecoder& decoder);

// No more bytes came in time: a lone ESC is 27, "ESC [" and "ESC O" are "[" and
// "O", a lone 0 is 0; any other unfinished sequence or character is dropped
// (or, on a line of either character set, a character cut short is its CP437
// bytes: the first is given, the others wait in `ready`).
std::optional<DoorKey> RemoteKeyFlush(RemoteKeyDecoder& decoder);

// What the decoder made of the caller's held bytes: a key, or nothing (a key
// the door does not use, dropped whole), or a key still unfinished when the
// held bytes ran out, whose next byte is worth waiting `waitHundredths` for.
struct RemoteKeyTake {
  std::optional<DoorKey> key;
  std::optional<uint16_t> waitHundredths;  // none: settled
};

// The caller's next key from `pending`, the decoder (re)made for `charset`
// first: a key already ready, else one key's bytes taken, as many as it needs
// and no more, so the keys behind it stay held. `late`: the byte waited for
// did not come in time, and what is unfinished is flushed. `escapeFirst`:
// the sysop's Escape is fed first, as if the caller's terminal had sent it,
// so the line's next bytes may finish it.
RemoteKeyTake RemoteKeyFromHeld(RemoteKeyDecoder& decoder, LineCharset charset,
                                HeldBytes& pending, bool late, bool escapeFirst = false);

// Every key that `bytes` completes, appended to `keys`, in order (`ready`
// included).
void RemoteKeysDecode(RemoteKeyDecoder& decoder, std::string_view bytes, std::string& keys);

// The sysop's keyboard: standard input, read a key byte at a time. On a
// terminal it is switched to raw mode (restored on every way out) and decoded
// into PC keys (see pc_keys.h); from a pipe or file its bytes come as they are.
// Ctrl-C (byte 3) ends the program with "^C" and exit code 255 the moment it is
// read. At end of file no key is ever waiting again.
#pragma once

#include <cstdint>
#include <string>

#include "portable/held_bytes.h"
#include "portable/pc_keys.h"

struct SysopKeyboard {
  int fd = -1;
  bool isTerminal = false;
  bool ended = false;  // end of file or a read error: nothing more will come
  // A wait has just run to its deadline with no key arriving: until the next
  // write or wait, a probe knows that without asking the kernel.
  bool quiet = false;
  PcKeyDecoder decoder;
  long long escapeDeadlineMs = 0;  // monotonic ms when a pending lone ESC becomes 27
  HeldBytes ready;                 // decoded key bytes not read yet
};

// How long a lone ESC waits for the rest of a sequence: a terminal sends a
// key's sequence in one burst, a person cannot type ESC [ A this fast.
inline constexpr long long kKeyboardEscapeWaitMs = 100;

// What a character typed on a UTF-8 terminal becomes: its CP437 byte (text
// that callers will see), or the bytes as typed (a file name, which the file
// system holds as UTF-8).
enum class TypedText { kCp437, kAsTyped };

// Remembers `fd` (normally 0) and, when it is a terminal, puts it in raw mode.
void OpenSysopKeyboard(SysopKeyboard& keyboard, int fd, TypedText typed);

// Non-blocking: takes in whatever arrived and tells whether a key byte is ready.
bool KeyboardByteWaiting(SysopKeyboard& keyboard);

// Blocks (sleeping) until a key byte is ready and takes it. At end of file it
// returns 0 at once; callers check `ended` first.
uint8_t KeyboardReadByte(SysopKeyboard& keyboard);

// Milliseconds until a pending Escape decides itself, or -1 when none pends:
// the longest a wait for keys may sleep.
int KeyboardDeadlineMs(const SysopKeyboard& keyboard);

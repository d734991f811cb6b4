// Who is calling and on which line: filled once by the door's start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/short_string.h"

// The character set of the caller's line: what the door sends and what the
// caller types. The wall itself is code page 437 either way. kAuto sends
// CP437 (a host translates it for UTF-8 terminals) and reads what the caller
// types as UTF-8 where it is well-formed UTF-8, as CP437 elsewhere.
enum class LineCharset : uint8_t { kCp437, kUtf8, kAuto };

struct CallInfo {
  int port = 0;            // descriptor number of the caller's line; 0: standard streams
  std::string connectedTo;  // --connect: the HOST:PORT the line was made to; empty: handed over
  bool localMode = false;  // a local call, or the carrier was found lost
  std::string hostPath;    // folder of the host's drop files, ending in "\"; whole, however long
  ShortString userName;
  ShortString userHandle;
  ShortString node;      // the host's node number as its drop file gives it; empty: not given
  std::string dropFile;  // the drop file the call was read from, for the log
  LineCharset lineCharset = LineCharset::kCp437;  // the sysop's --charset
  std::optional<long long> secondsLeft;  // the caller's time left, read in the host's unit
  uint32_t lineRate = 0;  // the caller's bits a second as the drop file gives it; 0: fast
};

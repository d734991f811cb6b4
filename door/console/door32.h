// DOOR32.SYS, the drop file every host on Linux writes: the door then takes
// the call from it instead of "RA" and the RemoteAccess drop files.
//   LINE  MEANING (lines end in CR LF or LF; the last may have none)
//      1  comm type: 0 local or standard streams, 1 serial, 2 telnet
//      2  comm handle: a descriptor number, -1 or 0 when there is none
//      3  the caller's rate in bits a second (0, none or above 115200: fast)
//      4  the host's name and version (host_facts.h: what some hosts do differently)
//      6  the caller's real name
//      7  the caller's handle or alias
//      9  minutes left (optional; WWIV writes seconds, some hosts a large number)
//     10  emulation, a number or a word such as "ANSI" (not used)
//     11  node number, for the log (optional)
// Lines 5 and 8 (user record, security level) are not used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/short_string.h"

enum class CommType : uint8_t { Local = 0, Serial = 1, Telnet = 2 };

struct Door32Call {
  CommType commType = CommType::Local;
  int commHandle = 0;  // 0 when line 2 holds no usable number on a comm type 0 file
  uint32_t lineRate = 0;  // bits a second; 0: a fast line (line_pace.h)
  std::string hostName;
  ShortString userName;
  ShortString userHandle;
  std::optional<int> minutesLeft;  // line 9 as written (absent or not a number: none)
  ShortString node;                // empty when the file has no line 11
};

struct Door32Parse {
  bool ok = false;
  int badLine = 0;      // the first line that is missing or unusable
  std::string problem;  // what is wrong with it, for the sysop
  std::string found;    // what that line held (empty when it is missing)
  Door32Call call;
};

// True when the parameter names a file called DOOR32.SYS, in any case and any
// folder ("/" or "\" separators).
bool NamesDoor32File(std::string_view parameter);

Door32Parse ParseDoor32(std::string_view text);

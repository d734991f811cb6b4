// DOOR32.SYS, the drop file most hosts on Linux write today: the door then
// takes the call from it instead of "RA" and the RemoteAccess drop files.
//   LINE  MEANING (lines end in CR LF or LF; the last may have none)
//      1  comm type: 0 local, 1 serial, 2 telnet
//      2  comm handle: the descriptor of the caller's line (ignored when local)
//      6  the caller's real name
//      7  the caller's handle or alias
//     11  the node number, for the log (may be missing)
// Other lines (baud, BBS name, time left, ...) are not used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/short_string.h"
#include "door/console/console_channels.h"

enum class CommType : uint8_t { Local = 0, Serial = 1, Telnet = 2 };

struct Door32Call {
  CommType commType = CommType::Local;
  uint16_t commHandle = 0;
  ShortString userName;
  ShortString userHandle;
  ShortString node;  // empty when the file has no line 11
};

struct Door32Parse {
  bool ok = false;
  int badLine = 0;      // the first line that is missing or unusable
  std::string problem;  // what is wrong with it, for the sysop
  Door32Call call;
};

// True when the parameter names a file called DOOR32.SYS, in any case and any
// folder ("/" or "\" separators).
bool NamesDoor32File(std::string_view parameter);

Door32Parse ParseDoor32(std::string_view text);

// Fills console.call from the file named by `path` and opens the line, or
// ends the door with a message naming the file and the line (exit code 0).
void StartFromDoor32(DoorConsole& console, std::string_view path);

// What every drop file gives the door about a call, whichever format the host
// wrote: one record all the readers fill and the start-up takes. A field a
// format has no line for keeps its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/short_string.h"

// How the file says the caller's line is reached (DOOR32.SYS line 1).
enum class CommType : uint8_t { Local = 0, Serial = 1, Telnet = 2 };

struct DropFileCall {
  CommType commType = CommType::Local;
  int commHandle = 0;      // the line's descriptor the file names; 0 when it names none
  uint32_t lineRate = 0;   // bits a second; 0: a fast line (line_pace.h)
  bool localCall = false;  // the file says the sysop is calling from the board's own keyboard
  std::string hostName;    // the host's name and version (host_facts.h); empty: not given
  ShortString userName;
  ShortString userHandle;
  std::optional<int> minutesLeft;  // as written: minutes, unless the host's facts say seconds
  ShortString node;                // empty when the file gives none
};

// A text drop file read: the call, or the first line that is missing or
// unusable and why.
struct DropFileParse {
  bool ok = false;
  int badLine = 0;      // the first line that is missing or unusable
  std::string problem;  // what is wrong with it, for the sysop
  std::string found;    // what that line held (empty when it is missing)
  DropFileCall call;
};

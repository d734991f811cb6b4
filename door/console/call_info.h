// Who is calling and on which line: filled once by the door's start-up.
#pragma once

#include <cstdint>
#include <string>

#include "common/short_string.h"

struct CallInfo {
  uint16_t port = 0;       // descriptor number of the caller's line; 0: standard streams
  bool localMode = false;  // a local call, or the carrier was found lost
  ShortString hostPath;    // folder of the host's drop files, ending in "\"
  ShortString userName;
  ShortString userHandle;
  ShortString node;      // the host's node number as its drop file gives it; empty: not given
  std::string dropFile;  // the drop file the call was read from, for the log
};

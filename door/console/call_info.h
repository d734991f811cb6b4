// Who is calling and on which line: filled once by the door's start-up.
#pragma once

#include <optional>
#include <string>

#include "common/short_string.h"

struct CallInfo {
  int port = 0;            // descriptor number of the caller's line; 0: standard streams
  bool localMode = false;  // a local call, or the carrier was found lost
  ShortString hostPath;    // folder of the host's drop files, ending in "\"
  ShortString userName;
  ShortString userHandle;
  int node = 0;                    // from the drop file; 0 when it names none
  std::optional<int> minutesLeft;  // the caller's time left as the drop file gives it
  std::string dropFile;            // the drop file the call came from, as named
};

// The door's reading of "VLTLINER.CFG": once, at start, before anything else
// can fail, so the log knows its folder; the record is then handed on to the
// visit. vltsetup, which also writes the file, reads it through the same
// record reader (system/record_file.h).
#pragma once

#include <optional>

#include "common/liner_config.h"
#include "common/short_string.h"
#include "system/record_file.h"

struct DoorConfigRead {
  RecordRead file;                    // what the file gave, and what was wrong with it
  std::optional<LinerConfig> config;  // the values as typed, when the record was whole
  ShortString logDataPath;            // the data folder the log goes to; empty: the door's own
};

// Reads the record from "VLTLINER.CFG" in the current folder, opened for
// reading and writing as the door needs it, and closes it again. Nothing
// ends the program here but a failed read call; what is wrong waits in the
// result for ConfigOrExit. The values come as typed: the door brings them
// into its ranges itself and says what it changed.
DoorConfigRead ReadDoorConfig();

// The read's configuration, or the end of the program: a file that could not
// be opened for reading and writing with its message and exit code 1, a
// short one with an I/O error report and exit code 100.
LinerConfig ConfigOrExit(const DoorConfigRead& read);

// The door's reading of "VLTLINER.CFG" at start; vltsetup, which also writes
// the file, keeps its own opening and saving in setup/.
#pragma once

#include "common/liner_config.h"

// Reads the record from "VLTLINER.CFG" in the current folder and keeps the
// file open in *openFd until the caller closes it. The values come as typed:
// the door brings them into its ranges itself and says what it changed. A file that cannot be
// opened for reading and writing ends the program with its message and exit
// code 1; a short one with an I/O error report.
LinerConfig LoadConfig(int* openFd);

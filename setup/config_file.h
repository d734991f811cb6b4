// Getting hold of "VLTLINER.CFG" at start-up: the record read from the file,
// or, when there is none, a new file holding the defaults; and its saving.
#pragma once

#include "common/liner_config.h"

// Returns the open file's descriptor with `record` filled. A file shorter than
// the record, one that is there but cannot be opened for reading and writing
// (read-only, write-only), or one that cannot be created ends the program with
// an I/O error report and is left as it was. A longer file gives its first
// 6400 bytes.
int OpenOrCreateConfig(ConfigRecord& record);

// Replaces "VLTLINER.CFG" with the record, atomically, or ends the program
// with an I/O error report.
void WriteConfig(const ConfigRecord& record);

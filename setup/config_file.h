// Getting hold of "VLTLINER.CFG" at start-up: the record read from the file,
// or, when it cannot be opened for reading and writing, a new file holding the
// defaults.
#pragma once

#include "common/liner_config.h"

// Returns the open file's descriptor with `record` filled. A file shorter than
// the record, or one that cannot be created (a read-only one included), ends
// the program with an I/O error report. A longer file gives its first 6400
// bytes.
int OpenOrCreateConfig(ConfigRecord& record);

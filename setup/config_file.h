// Getting hold of "VLTLINER.CFG" at start-up: the record read from the file,
// or, when there is none, a new file holding the defaults; and its saving.
#pragma once

#include "common/liner_config.h"
#include "system/record_file.h"

// `read` (the file opened for reading and writing, as ReadRecordFile gives it)
// as the editor takes it: the record, or the end of the program with an I/O
// error report for a file shorter than the record or one that is there but
// cannot be opened for reading and writing (read-only, write-only). A longer
// file gives its first 6400 bytes. Only a missing file (false) is for the
// caller to make anew.
bool ConfigFromRead(const RecordRead& read, ConfigRecord& record);

// Fills `record` from the file, or makes the file with the defaults when it
// is missing; anything else ends the program with an I/O error report and
// leaves the file as it was.
void ReadOrCreateConfig(ConfigRecord& record);

// Replaces "VLTLINER.CFG" with the record, atomically, or ends the program
// with an I/O error report.
void WriteConfig(const ConfigRecord& record);

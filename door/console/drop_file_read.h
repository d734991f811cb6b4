// Reading the host's drop files from disk: a text drop file into the call it
// gives, or one RemoteAccess record whole. Every failure tells the sysop which
// file, which line and why, and ends the door.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "door/console/drop_file.h"
#include "door/console/drop_file_formats.h"
#include "system/record_file.h"

// The text file at `path` read and parsed by its format's parser, or the
// program ended with the sysop told which file, which line and why.
DropFileCall ReadDropFileCall(const DropFileFormat& format, std::string_view path);

// The first record of the RemoteAccess file `name` in the folder `hostPath`
// (ending in "\"), or the program ended with its message.
void ReadDropFileRecord(const std::string& hostPath, std::string_view name,
                        std::span<uint8_t> record);

// The same file read, opened for reading and writing as the start opens it:
// what is wrong waits in the result, for DropFileRecordOrExit.
RecordRead ReadDropFileRecordFile(const std::string& hostPath, std::string_view name,
                                  std::size_t recordSize);

// Ends the program when `read` is not a whole record: a missing or unopenable
// EXITINFO.BBS with its own message and exit code 241, anything else with an
// I/O error report.
void DropFileRecordOrExit(const RecordRead& read, std::string_view name);

// A fixed-size record file read whole for the sysop's tools: what is wrong
// with it (missing, unreadable, shorter than its record) comes back as words
// naming the file, so a tool can say it and stop without touching anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RecordRead {
  std::vector<uint8_t> bytes;  // the first `recordSize` bytes, when whole
  std::string problem;         // empty when the record was read
  bool cutShort = false;       // the file is there but shorter than its record
};

// Reads the first `recordSize` bytes of the DOS-named file `dosPath`.
RecordRead ReadRecordFile(std::string_view dosPath, std::size_t recordSize);

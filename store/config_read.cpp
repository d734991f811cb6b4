// Reading the configuration without the door's messages: a missing or short
// file is described, not acted on.
#include "store/config_read.h"

#include <algorithm>

#include "store/record_file.h"

ConfigRead ReadConfigFile(std::string_view dosPath) {
  ConfigRead read;
  RecordRead record = ReadRecordFile(dosPath, kConfigRecordSize);
  if (!record.problem.empty()) {
    read.problem = record.problem;
    return read;
  }
  ConfigRecord bytes;
  std::copy(record.bytes.begin(), record.bytes.end(), bytes.bytes.begin());
  read.config = ParseConfig(bytes);
  return read;
}

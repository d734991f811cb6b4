// Reading the configuration without the door's messages: a missing or short
// file is described, not acted on.
#include "store/config_read.h"

#include <algorithm>

ConfigRecord ConfigRecordOf(const RecordRead& read) {
  ConfigRecord record;
  std::copy(read.bytes.begin(), read.bytes.end(), record.bytes.begin());
  return record;
}

ConfigRead ReadConfigFile(std::string_view dosPath) {
  ConfigRead read;
  RecordRead record = ReadRecordFile(dosPath, kConfigRecordSize);
  if (!record.problem.empty()) {
    read.problem = record.problem;
    return read;
  }
  read.config = ParseConfig(ConfigRecordOf(record));
  return read;
}

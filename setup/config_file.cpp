// Start-up's configuration file. A missing file is created before anything is
// shown, so it exists even when the sysop leaves without saving.
#include "setup/config_file.h"

#include <cerrno>

#include "system/dos_files.h"
#include "store/config_read.h"

bool ConfigFromRead(const RecordRead& read, ConfigRecord& record) {
  // Only a missing file is made anew. One that is there but may not be opened
  // for reading and writing (read-only, write-only, a folder) holds the sysop's
  // settings or is not ours to replace: it ends here with an I/O error, as
  // creating it over the old one would.
  if (read.openError == ENOENT) return false;
  if (read.openError != 0) IoErrorExit(kConfigFileName, read.path, read.openError);
  if (read.cutShort) ShortRecordExit(kConfigFileName, read.path, read.recordSize);
  record = ConfigRecordOf(read);
  return true;
}

void ReadOrCreateConfig(ConfigRecord& record) {
  RecordRead read = ReadRecordFile(kConfigFileName, kConfigRecordSize, RecordOpen::kReadWrite,
                                   kConfigFileName);
  if (ConfigFromRead(read, record)) return;
  record = DefaultConfig();
  WriteConfig(record);
}

void WriteConfig(const ConfigRecord& record) {
  ReplaceFile(kConfigFileName, record.bytes);
}

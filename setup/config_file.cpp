// Start-up's configuration file. A missing file is created before anything is
// shown, so it exists even when the sysop leaves without saving.
#include "setup/config_file.h"

#include <cerrno>

#include "system/dos_files.h"

int OpenOrCreateConfig(ConfigRecord& record) {
  int fd = OpenReadWrite(kConfigFileName);
  if (fd >= 0) {
    ReadWholeRecord(fd, record.bytes, kConfigFileName, ResolveExistingPath(kConfigFileName));
    return fd;
  }
  // Only a missing file is made anew. One that is there but may not be opened
  // for reading and writing (read-only, write-only, a folder) holds the sysop's
  // settings or is not ours to replace: it ends here with an I/O error, as
  // creating it over the old one would.
  int err = errno;
  if (err != ENOENT) IoErrorExit(kConfigFileName, ResolveExistingPath(kConfigFileName), err);
  record = DefaultConfig();
  WriteConfig(record);
  fd = OpenReadWrite(kConfigFileName);
  err = errno;
  if (fd < 0) IoErrorExit(kConfigFileName, ResolveExistingPath(kConfigFileName), err);
  return fd;
}

void WriteConfig(const ConfigRecord& record) {
  ReplaceFile(kConfigFileName, record.bytes);
}

// Start-up's configuration file. A missing file is created before anything is
// shown, so it exists even when the sysop leaves without saving.
#include "setup/config_file.h"

#include <cerrno>

#include "platform/dos_files.h"

int OpenOrCreateConfig(ConfigRecord& record) {
  int fd = OpenReadWrite(kConfigFileName);
  if (fd >= 0) {
    ReadWholeRecord(fd, record.bytes, kConfigFileName);
    return fd;
  }
  // WriteConfig refuses to replace a file this user may not write, so a
  // read-only configuration ends here with an I/O error and stays as it is.
  record = DefaultConfig();
  WriteConfig(record);
  fd = OpenReadWrite(kConfigFileName);
  if (fd < 0) IoErrorExit(kConfigFileName, errno != 0 ? errno : EIO);
  return fd;
}

// The configuration file read into the settings the door uses.
#include "store/config_load.h"

#include <cerrno>
#include <string>

#include "common/exit_codes.h"
#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"

LinerConfig LoadConfig(int* openFd) {
  int fd = OpenReadWrite(kConfigFileName);
  int err = errno;
  std::string tried = ResolveExistingPath(kConfigFileName);
  if (fd < 0) {
    FailWithDetail("\xFE Error while reading VLTLINER.CFG, start VLTSETUP.EXE, Halting\x07",
                   "tried " + FullPath(tried) + ": " + SharedFileErrorText(err), kExitMissingFile);
  }
  ConfigRecord record;
  ReadWholeRecord(fd, record.bytes, kConfigFileName, tried);
  *openFd = fd;
  return ParseConfigAsTyped(record);
}

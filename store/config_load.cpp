// The configuration file read into the settings the door uses.
#include "store/config_load.h"

#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/sysop_message.h"

LinerConfig LoadConfig(int* openFd) {
  int fd = OpenReadWrite(kConfigFileName);
  if (fd < 0) {
    SysopLine("\xFE Error while reading VLTLINER.CFG, start VLTSETUP.EXE, Halting\x07");
    EndProgram(1);
  }
  ConfigRecord record;
  ReadWholeRecord(fd, record.bytes, kConfigFileName);
  *openFd = fd;
  return ParseConfig(record);
}

// The configuration file read into the settings the door uses, and the
// door's messages when it cannot be.
#include "store/config_load.h"

#include <cerrno>
#include <string>

#include "common/exit_codes.h"
#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"
#include "store/config_read.h"

DoorConfigRead ReadDoorConfig() {
  DoorConfigRead read;
  read.file = ReadRecordFile(kConfigFileName, kConfigRecordSize, RecordOpen::kReadWrite,
                             kConfigFileName);
  if (read.file.problem.empty()) {
    read.config = ParseConfigAsTyped(ConfigRecordOf(read.file));
    read.logDataPath = read.config->dataPath;
  } else if (read.file.openError != 0 && read.file.openError != ENOENT) {
    // A file this user may only read still names the folder where the log
    // tells the sysop why the visit cannot start.
    RecordRead look = ReadRecordFile(kConfigFileName, kConfigRecordSize, RecordOpen::kReadOnly,
                                     kConfigFileName);
    if (look.problem.empty()) read.logDataPath = ParseConfigAsTyped(ConfigRecordOf(look)).dataPath;
  }
  return read;
}

LinerConfig ConfigOrExit(const DoorConfigRead& read) {
  const RecordRead& file = read.file;
  if (file.openError != 0) {
    FailWithDetail("\xFE Error while reading VLTLINER.CFG, start VLTSETUP.EXE, Halting\x07",
                   "tried " + FullPath(file.path) + ": " + SharedFileErrorText(file.openError),
                   kExitMissingFile);
  }
  if (file.cutShort) ShortRecordExit(kConfigFileName, file.path, file.recordSize);
  return *read.config;
}

// The history file read whole, through the shared-folder rules of the system
// layer (regular files only, no link at its last name).
#include "history/history_file.h"

#include "system/shared_files.h"
#include "system/whole_file.h"

HistoryFile ReadHistoryFile(const std::string& path) {
  HistoryFile file;
  file.error = ReadWholeFile(path, kHistoryLimit + 1, &file.text);
  if (file.error != 0) {
    file.problem = path + ": " + SharedFileErrorText(file.error);
  } else if (file.text.size() > kHistoryLimit) {
    file.tooLarge = true;
    file.text.resize(kHistoryLimit);
    file.problem = path + ": larger than " + std::to_string(kHistoryLimit >> 20) + " MiB";
  }
  return file;
}

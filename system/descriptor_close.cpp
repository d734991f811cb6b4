// What a close means, the same on every system: nothing for a file the
// layer only read or locked, and for a DOS file the end of the program with
// the file's report, unless a signal only cut the close short. The close
// itself is each body's (close_reports.h).
#include <cerrno>

#include "system/close_reports.h"
#include "system/dos_files.h"
#include "system/shared_files.h"

void CloseShared(int fd) {
  if (fd >= 0) CloseDescriptor(fd);
}

void CloseFile(int fd, std::string_view fileName, std::string_view path) {
  int err = CloseDescriptor(fd);
  if (err != 0 && err != EINTR) IoErrorExit(fileName, path, err);
}

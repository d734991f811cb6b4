// Reading a whole file: opened as a shared data file is, read to its end or
// the limit, closed.
#include "system/whole_file.h"

#include <unistd.h>

#include <cerrno>

#include "system/shared_files.h"

int ReadWholeFile(const std::string& path, std::size_t limitBytes, std::string* bytes) {
  bytes->clear();
  int fd = OpenRegularFile(path, false);
  if (fd < 0) return errno;
  char buffer[16384];
  while (bytes->size() < limitBytes) {
    ssize_t n = read(fd, buffer, std::min(sizeof buffer, limitBytes - bytes->size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      CloseShared(fd);
      return err;
    }
    if (n == 0) break;
    bytes->append(buffer, static_cast<std::size_t>(n));
  }
  CloseShared(fd);
  return 0;
}

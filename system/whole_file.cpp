// Reading a whole file, the same on every system: opened as a shared data file
// is, read to its end or the limit, closed.
#include "system/whole_file.h"

#include <algorithm>
#include <cerrno>

#include "system/shared_files.h"

int ReadWholeFile(const std::string& path, std::size_t limitBytes, std::string* bytes) {
  bytes->clear();
  int fd = OpenRegularFile(path, false);
  if (fd < 0) return errno;
  char buffer[16384];
  while (bytes->size() < limitBytes) {
    std::size_t want = std::min(sizeof buffer, limitBytes - bytes->size());
    SharedRead got = ReadShared(fd, std::span<char>(buffer, want));
    if (got.err != 0) {
      CloseShared(fd);
      return got.err;
    }
    if (got.size == 0) break;
    bytes->append(buffer, got.size);
  }
  CloseShared(fd);
  return 0;
}

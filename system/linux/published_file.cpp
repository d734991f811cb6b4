// A new file published on POSIX systems: a temporary file flushed to disk,
// then linked to its name (link refuses a name that is taken, where rename
// would replace it), the temporary name removed and the folder flushed.
#include "system/published_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "system/linux/folder_of.h"
#include "system/write_all.h"

int PublishNewFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::string tempPath = path + ".XXXXXX";
  int fd = mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  int err = WriteAll(WriteTarget{fd, false, false}, content);
  if (err == 0 && fchmod(fd, 0644) != 0) err = errno;
  if (err == 0 && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && link(tempPath.c_str(), path.c_str()) != 0) err = errno;
  unlink(tempPath.c_str());
  if (err != 0) return err;
  return FlushFolderOf(path);
}

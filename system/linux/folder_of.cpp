// The folder of a path and its flush on POSIX systems (see folder_of.h).
#include "system/linux/folder_of.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int FlushFolderOf(const std::string& path) {
  int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return err == EINVAL ? 0 : err;
}

// The log's appends on Linux: O_APPEND writes, the size from the open's own
// fstat, and the rotation's lock as a non-blocking flock on its own lock file.
#include "system/log_reports.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/linux/append_open.h"
#include "system/linux/created_files.h"

namespace {

std::optional<std::uint64_t> SizeSeen(const struct stat& st) {
  if (st.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

std::optional<std::uint64_t> OpenFileSize(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::nullopt;
  return SizeSeen(st);
}

// The look that found the log a regular file gave its size too.
OpenedLog OpenLogForAppend(const std::string& path) {
  struct stat st {};
  OpenedLog opened;
  opened.fd = OpenForAppendSeen(path, &st);
  if (opened.fd >= 0) opened.size = SizeSeen(st);
  return opened;
}

int TryRotationLock(const std::string& lockPath) {
  int lockFd = OpenOrCreate(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (lockFd < 0) return -1;
  if (flock(lockFd, LOCK_EX | LOCK_NB) == 0) return lockFd;
  close(lockFd);
  return -1;
}

void DropRotationLock(int lockFd) {
  close(lockFd);  // releases the lock
}

bool RenameReplacing(const std::string& path, const std::string& newPath) {
  return rename(path.c_str(), newPath.c_str()) == 0;
}

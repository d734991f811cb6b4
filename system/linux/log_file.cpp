// The log's appends and its rotation. Appending relies on O_APPEND: the
// kernel moves to the end and writes in one step, so a line from another
// node lands before or after ours, never inside it.
#include "system/log_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "system/linux/created_files.h"
#include "system/shared_files.h"

namespace {

constexpr std::string_view kOldSuffix = ".1";

bool WouldPassLimit(const struct stat& st, std::size_t lineSize, std::size_t limitBytes) {
  return limitBytes != 0 && st.st_size > 0 &&
         static_cast<std::size_t>(st.st_size) + lineSize > limitBytes;
}

// Under the lock the file is checked again: another node may have rotated it
// since we opened it, and then our descriptor points at the old file.
bool RotateUnderLock(const std::string& path, const std::string& lockPath, std::size_t lineSize,
                     std::size_t limitBytes, const struct stat& opened) {
  int lockFd = OpenOrCreate(lockPath, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (lockFd < 0) return false;
  bool rotated = false;
  if (flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
    struct stat now {};
    if (lstat(path.c_str(), &now) == 0 && now.st_ino == opened.st_ino &&
        now.st_dev == opened.st_dev && WouldPassLimit(now, lineSize, limitBytes)) {
      rotated = rename(path.c_str(), (path + std::string(kOldSuffix)).c_str()) == 0;
    }
  }
  close(lockFd);  // releases the lock
  return rotated;
}

int WriteLine(int fd, std::string_view line) {
  ssize_t n;
  do {
    n = write(fd, line.data(), line.size());
  } while (n < 0 && errno == EINTR);
  if (n < 0) return errno;
  // A second write could land after another node's line; a short write means
  // the disk is full, and the rest of the line is dropped.
  return static_cast<std::size_t>(n) == line.size() ? 0 : ENOSPC;
}

}  // namespace

int AppendLogLine(std::string_view path, std::string_view lockPath, std::string_view line,
                  std::size_t limitBytes) {
  std::string file(path);
  int fd = OpenForAppend(file);
  if (fd < 0) return errno;
  struct stat st {};
  if (fstat(fd, &st) == 0 && WouldPassLimit(st, line.size(), limitBytes) &&
      RotateUnderLock(file, std::string(lockPath), line.size(), limitBytes, st)) {
    close(fd);
    fd = OpenForAppend(file);
    if (fd < 0) return errno;
  }
  int err = WriteLine(fd, line);
  if (close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
  return err;
}

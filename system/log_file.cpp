// The log's appends and its rotation, the same on every system: one line,
// one write, on a file opened for appending (the system moves to the end and
// writes in one step, so a line from another node lands before or after ours,
// never inside it), and a full file renamed to its old name under a lock
// taken without waiting.
#include "system/log_file.h"

#include <cerrno>
#include <string>

#include "system/close_reports.h"
#include "system/file_write_reports.h"
#include "system/log_reports.h"
#include "system/shared_files.h"

namespace {

// An appended line is on its way once written; a close a signal cut short
// closed all the same.
int CloseAppended(int fd) {
  int err = CloseDescriptor(fd);
  return err == EINTR ? 0 : err;
}

// One write (one cut short by a signal is tried again): a second write could
// land after another node's line, so a short write means the disk is full
// and the rest of the line is dropped.
int WriteOnce(int fd, std::string_view line) {
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
  WroteSome wrote;
  do {
    wrote = WriteSome(fd, bytes);
  } while (wrote.err == EINTR);
  if (wrote.err != 0) return wrote.err;
  return wrote.size == line.size() ? 0 : ENOSPC;
}

constexpr std::string_view kOldSuffix = ".1";

bool WouldPassLimit(std::optional<std::uint64_t> size, std::size_t lineSize,
                    std::size_t limitBytes) {
  return limitBytes != 0 && size.has_value() && *size > 0 && *size + lineSize > limitBytes;
}

// Under the lock the file is checked again: another node may have rotated it
// since we opened it, and then our descriptor points at the old file.
bool RotateUnderLock(const std::string& path, const std::string& lockPath, std::size_t lineSize,
                     std::size_t limitBytes, int opened) {
  int lockFd = TryRotationLock(lockPath);
  if (lockFd < 0) return false;
  bool rotated = IsFileAt(opened, path) &&
                 WouldPassLimit(OpenFileSize(opened), lineSize, limitBytes) &&
                 RenameReplacing(path, path + std::string(kOldSuffix));
  DropRotationLock(lockFd);
  return rotated;
}

}  // namespace

int AppendLogLine(std::string_view path, std::string_view lockPath, std::string_view line,
                  std::size_t limitBytes) {
  std::string file(path);
  OpenedLog opened = OpenLogForAppend(file);
  int fd = opened.fd;
  if (fd < 0) return errno;
  if (WouldPassLimit(opened.size, line.size(), limitBytes) &&
      RotateUnderLock(file, std::string(lockPath), line.size(), limitBytes, fd)) {
    CloseAppended(fd);
    fd = OpenForAppend(file);
    if (fd < 0) return errno;
  }
  int err = WriteOnce(fd, line);
  int closed = CloseAppended(fd);
  return err != 0 ? err : closed;
}

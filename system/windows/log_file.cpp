// The log's appends on Windows: a file opened with append access only, the
// size from the handle, and the rotation's lock as LockFileEx, without
// waiting, on its own lock file. Every open shares deletion, so one node may
// rotate while others append.
#include "system/log_reports.h"

#include <cerrno>

#include "system/shared_files.h"
#include "system/windows/handles.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

std::optional<std::uint64_t> OpenFileSize(int fd) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(HandleOf(fd), &size) || size.QuadPart < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

OpenedLog OpenLogForAppend(const std::string& path) {
  OpenedLog opened;
  opened.fd = OpenForAppend(path);
  if (opened.fd >= 0) opened.size = OpenFileSize(opened.fd);
  return opened;
}

int TryRotationLock(const std::string& lockPath) {
  HANDLE lock = CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (lock == INVALID_HANDLE_VALUE) return -1;
  OVERLAPPED whole{};
  if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    return FdOf(lock);
  }
  CloseHandle(lock);
  return -1;
}

void DropRotationLock(int lockFd) {
  CloseHandle(HandleOf(lockFd));  // releases the lock
}

bool RenameReplacing(const std::string& path, const std::string& newPath) {
  return MoveFileExA(path.c_str(), newPath.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

// The log's appends and its rotation on Windows. Appending relies on opening
// with append access only: the system moves to the end and writes in one
// step, so a line from another node lands before or after ours, never inside
// it. Every open shares deletion, so one node may rotate while others append.
#include "system/log_file.h"

#include <cerrno>
#include <string>

#include "system/windows/handles.h"

namespace {

constexpr std::string_view kOldSuffix = ".1";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Anything but a file on disk (a device, a pipe) is refused; a folder cannot
// be opened this way at all.
HANDLE OpenForAppend(const std::string& path, int& err) {
  HANDLE h = CreateFileA(path.c_str(), FILE_APPEND_DATA | SYNCHRONIZE | FILE_READ_ATTRIBUTES,
                         kShareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    err = folder ? EISDIR : ErrnoOf(GetLastError());
    return INVALID_HANDLE_VALUE;
  }
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    err = EINVAL;
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

bool WouldPassLimit(HANDLE h, std::size_t lineSize, std::size_t limitBytes) {
  LARGE_INTEGER size{};
  if (limitBytes == 0 || !GetFileSizeEx(h, &size) || size.QuadPart <= 0) return false;
  return static_cast<std::size_t>(size.QuadPart) + lineSize > limitBytes;
}

bool SameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION ia{};
  BY_HANDLE_FILE_INFORMATION ib{};
  if (!GetFileInformationByHandle(a, &ia) || !GetFileInformationByHandle(b, &ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

// Under the lock the file is checked again: another node may have rotated it
// since we opened it, and then our handle points at the old file.
bool RotateUnderLock(const std::string& path, const std::string& lockPath, std::size_t lineSize,
                     std::size_t limitBytes, HANDLE opened) {
  HANDLE lock = CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (lock == INVALID_HANDLE_VALUE) return false;
  bool rotated = false;
  OVERLAPPED whole{};
  if (LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    int err = 0;
    HANDLE now = OpenForAppend(path, err);
    if (now != INVALID_HANDLE_VALUE) {
      bool due = SameFile(now, opened) && WouldPassLimit(now, lineSize, limitBytes);
      CloseHandle(now);
      rotated = due && MoveFileExA(path.c_str(), (path + std::string(kOldSuffix)).c_str(),
                                   MOVEFILE_REPLACE_EXISTING) != 0;
    }
  }
  CloseHandle(lock);  // releases the lock
  return rotated;
}

int WriteLine(HANDLE h, std::string_view line) {
  DWORD written = 0;
  if (!WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) {
    return ErrnoOf(GetLastError());
  }
  // A second write could land after another node's line; a short write means
  // the disk is full, and the rest of the line is dropped.
  return written == line.size() ? 0 : ENOSPC;
}

}  // namespace

int AppendLogLine(std::string_view path, std::string_view lockPath, std::string_view line,
                  std::size_t limitBytes) {
  std::string file(path);
  int err = 0;
  HANDLE h = OpenForAppend(file, err);
  if (h == INVALID_HANDLE_VALUE) return err;
  if (WouldPassLimit(h, line.size(), limitBytes) &&
      RotateUnderLock(file, std::string(lockPath), line.size(), limitBytes, h)) {
    CloseHandle(h);
    h = OpenForAppend(file, err);
    if (h == INVALID_HANDLE_VALUE) return err;
  }
  err = WriteLine(h, line);
  if (!CloseHandle(h) && err == 0) err = ErrnoOf(GetLastError());
  return err;
}

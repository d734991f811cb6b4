// DOS-named files on Windows, where DOS paths are native and names already
// match in any letter case. Every open shares reading, writing and deletion,
// because other nodes keep the wall open at their menus while one node saves.
// A whole-file rewrite never leaves a torn or a missing file (see ReplaceFile).
#include "platform/dos_files.h"

#include <cerrno>
#include <string>

#include "platform/program_exit.h"
#include "platform/win32/handles.h"
#include "platform/win32/replace_steps.h"
#include "platform/win32/wake.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A folder cannot be opened this way at all: like DOS, the program is told
// the file cannot be opened.
int OpenResolved(std::string_view dosPath, DWORD access) {
  std::string path = ResolveExistingPath(dosPath);
  if (path.empty()) {
    errno = ENOENT;
    return -1;
  }
  HANDLE h = CreateFileA(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    errno = folder ? EISDIR : ErrnoOf(GetLastError());
    return -1;
  }
  return FdOf(h);
}

}  // namespace

std::string NativePath(std::string_view dosPath) {
  return std::string(dosPath);
}

// A save cut short between its two renames leaves the old content under
// the kept name (replace_steps.h); until the next save puts it back, that
// is the file.
std::string ResolveExistingPath(std::string_view dosPath) {
  std::string path = NativePath(dosPath);
  if (path.empty() || Exists(path)) return path;
  std::string kept = KeptOldPath(path);
  return Exists(kept) ? kept : path;
}

int OpenReadWrite(std::string_view dosPath) {
  return OpenResolved(dosPath, GENERIC_READ | GENERIC_WRITE);
}

int OpenReadOnly(std::string_view dosPath) {
  return OpenResolved(dosPath, GENERIC_READ);
}

void ReadWholeRecord(int fd, std::span<uint8_t> buffer, std::string_view fileName) {
  std::size_t got = 0;
  while (got < buffer.size()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(got);
    DWORD n = 0;
    if (!ReadFile(HandleOf(fd), buffer.data() + got, static_cast<DWORD>(buffer.size() - got), &n,
                  &at)) {
      DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) ShortRecordExit(fileName);
      IoErrorExit(fileName, ErrnoOf(error));
    }
    if (n == 0) ShortRecordExit(fileName);
    got += n;
  }
}

std::size_t ReadSome(int fd, std::span<uint8_t> buffer, std::string_view fileName) {
  DWORD n = 0;
  if (!ReadFile(HandleOf(fd), buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr)) {
    DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return 0;
    IoErrorExit(fileName, ErrnoOf(error));
  }
  return n;
}

void CloseFile(int fd, std::string_view fileName) {
  if (!CloseHandle(HandleOf(fd))) IoErrorExit(fileName, ErrnoOf(GetLastError()));
}

void ReplaceFile(std::string_view dosPath, std::span<const uint8_t> bytes) {
  std::string path = NativePath(dosPath);
  PutBackKeptOld(path);
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    IoErrorExit(dosPath, EACCES);
  }
  std::string tempPath = WriteTemporary(path, bytes, dosPath);
  SwapInTemporary(tempPath, path, dosPath);
}

int LockExclusive(std::string_view dosLockPath) {
  std::string path = ResolveExistingPath(dosLockPath);
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
  if (h == INVALID_HANDLE_VALUE) IoErrorExit(dosLockPath, ErrnoOf(GetLastError()));
  // The lock is waited for beside the wake event, so Ctrl-C still ends a
  // program that waits for another node's save.
  OVERLAPPED wait{};
  wait.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &wait)) {
    if (GetLastError() != ERROR_IO_PENDING) IoErrorExit(dosLockPath, ErrnoOf(GetLastError()));
    while (WaitForSingleObject(wait.hEvent, 0) != WAIT_OBJECT_0) {
      SleepOnHandles(&wait.hEvent, 1, -1);
    }
    DWORD unused = 0;
    if (!GetOverlappedResult(h, &wait, &unused, FALSE)) {
      IoErrorExit(dosLockPath, ErrnoOf(GetLastError()));
    }
  }
  CloseHandle(wait.hEvent);
  return FdOf(h);
}

void Unlock(int lockFd) {
  if (lockFd >= 0) CloseHandle(HandleOf(lockFd));
}

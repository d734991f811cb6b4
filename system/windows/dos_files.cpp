// DOS-named files on Windows, where DOS paths are native and names already
// match in any letter case. Opens go through the shared-folder rules
// (shared_files.cpp): every one shares deletion, and files only.
#include "system/dos_files.h"

#include <cerrno>
#include <string>

#include "system/close_reports.h"
#include "system/dos_file_reports.h"
#include "system/shared_files.h"
#include "system/windows/handles.h"

std::string NativePath(std::string_view dosPath) {
  return std::string(dosPath);
}

std::string ResolveExistingPath(std::string_view dosPath) {
  return NativePath(dosPath);
}

int ResolveFileAndLinks(std::string_view dosPath, std::string* found, std::string* resolved) {
  *found = ResolveExistingPath(dosPath);
  return ResolveSharedLinks(*found, resolved);
}

int OpenDosFile(std::string_view dosPath, bool forWriting, std::string* opened) {
  std::string path = ResolveExistingPath(dosPath);
  if (path.empty()) return -1;
  int fd = OpenRegularFile(path, forWriting);
  if (fd >= 0 && opened != nullptr) *opened = path;
  return fd;
}

// An offset in the OVERLAPPED record reads there on a handle opened for
// plain reads too (and moves the handle's own offset past what was read).
int ReadAt(int fd, std::span<uint8_t> buffer, uint64_t offset, std::size_t* got) {
  OVERLAPPED at = AtOffset(offset);
  DWORD n = 0;
  *got = 0;
  if (ReadFile(HandleOf(fd), buffer.data(), static_cast<DWORD>(buffer.size()), &n, &at)) {
    *got = n;
    return 0;
  }
  DWORD error = GetLastError();
  return error == ERROR_HANDLE_EOF ? 0 : ErrnoOf(error);
}

int ReadNext(int fd, std::span<uint8_t> buffer, std::size_t* got) {
  DWORD n = 0;
  *got = 0;
  if (ReadFile(HandleOf(fd), buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr)) {
    *got = n;
    return 0;
  }
  DWORD error = GetLastError();
  return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE ? 0 : ErrnoOf(error);
}

int CloseDescriptor(int fd) {
  return CloseHandle(HandleOf(fd)) ? 0 : ErrnoOf(GetLastError());
}

// Descriptor numbers and Windows handles, and Win32 errors as errno values.
// The standard handles are looked up each time, so a handle the layer put in
// place of a closed one (standard_streams.cpp) is the one used.
#include "system/windows/handles.h"

#include <cerrno>
#include <cstdint>

// Lets one int carry a standard stream's number or a handle's own value: what FdOf narrows,
// HandleOf widens back. Any negative number, such as a failed open's -1, becomes
// INVALID_HANDLE_VALUE.
HANDLE HandleOf(int fd) {
  switch (fd) {
    case 0: return GetStdHandle(STD_INPUT_HANDLE);
    case 1: return GetStdHandle(STD_OUTPUT_HANDLE);
    case 2: return GetStdHandle(STD_ERROR_HANDLE);
    default: return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
  }
}

int FdOf(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return -1;
  return static_cast<int>(reinterpret_cast<intptr_t>(handle));
}

// The flag is set only when WSAStartup succeeds, so a failed start is tried again on the next
// call.
void StartSockets() {
  static bool started = false;
  if (started) return;
  WSADATA data;
  started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

// Asks for the socket type only to see whether the call succeeds, which it does not on a handle
// that is no socket.
bool IsSocketHandle(int fd) {
  if (fd <= 2) return false;
  StartSockets();
  int type = 0;
  int size = sizeof type;
  auto s = static_cast<SOCKET>(static_cast<uintptr_t>(fd));
  return getsockopt(s, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &size) == 0;
}

// ERROR_HANDLE_EOF has no case and would come out as EIO, so ReadAt and ReadNext test for end of
// file first.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIRECTORY: return EISDIR;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
  }
}

OVERLAPPED AtOffset(uint64_t offset) {
  OVERLAPPED at{};
  // The cast keeps the low 32 bits: offset 0x100000005 gives Offset 5 and OffsetHigh 1.
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

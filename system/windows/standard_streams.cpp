// Standard handles as a host may leave them: missing. A missing one is given
// the NUL device opened the other way round, so it still behaves as closed,
// and the access check asks the handle what it was opened for.
#include "system/standard_streams.h"

#include <winternl.h>

#include "system/standard_stream_reports.h"
#include "system/windows/handles.h"

namespace {

bool Missing(HANDLE handle) {
  return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
         (GetFileType(handle) == FILE_TYPE_UNKNOWN && GetLastError() == ERROR_INVALID_HANDLE);
}

// The access the handle was opened with, from the kernel's object record;
// false when the system will not say (then only its validity is known).
bool GrantedAccess(HANDLE handle, ACCESS_MASK& access) {
  using QueryObject = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);
  static auto query = reinterpret_cast<QueryObject>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
  if (query == nullptr) return false;
  PUBLIC_OBJECT_BASIC_INFORMATION info{};
  if (query(handle, ObjectBasicInformation, &info, sizeof info, nullptr) != 0) return false;
  access = info.GrantedAccess;
  return true;
}

DWORD StandardHandleKind(int fd) {
  const DWORD kinds[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  return kinds[fd];
}

}  // namespace

bool StandardStreamMissing(int fd) {
  return Missing(GetStdHandle(StandardHandleKind(fd)));
}

void HoldWithNullDevice(int fd, bool forWriting) {
  DWORD access = forWriting ? GENERIC_WRITE : GENERIC_READ;
  HANDLE held = CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (held != INVALID_HANDLE_VALUE) SetStdHandle(StandardHandleKind(fd), held);
}

bool DescriptorAllows(int fd, bool read, bool write) {
  HANDLE handle = HandleOf(fd);
  if (Missing(handle)) return false;
  if (IsSocketHandle(fd)) return true;
  ACCESS_MASK access = 0;
  if (!GrantedAccess(handle, access)) return true;
  // Console handles carry the generic rights; files, pipes and devices the
  // specific ones.
  bool canRead = (access & (FILE_READ_DATA | GENERIC_READ)) != 0;
  bool canWrite = (access & (FILE_WRITE_DATA | GENERIC_WRITE)) != 0;
  return (!read || canRead) && (!write || canWrite);
}

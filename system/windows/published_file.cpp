// A new file published on Windows: written to a temporary name made with
// CREATE_NEW, flushed, then moved to its own name without replacing anything
// there (MoveFileEx without MOVEFILE_REPLACE_EXISTING refuses a taken name).
#include "system/published_file.h"

#include <windows.h>

#include <cerrno>

int PublishNewFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::string tempPath = path + ".tmp" + std::to_string(GetCurrentProcessId());
  HANDLE file = CreateFileA(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return EIO;
  DWORD written = 0;
  bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
               written == bytes.size() && FlushFileBuffers(file);
  CloseHandle(file);
  if (!whole) {
    DeleteFileA(tempPath.c_str());
    return EIO;
  }
  if (!MoveFileExA(tempPath.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
    DWORD error = GetLastError();
    DeleteFileA(tempPath.c_str());
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? EEXIST : EIO;
  }
  return 0;
}

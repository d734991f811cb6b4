// Folders and full paths for the start-up's messages, on Windows.
#include "system/path_facts.h"

#include "system/dos_files.h"
#include "system/windows/handles.h"

namespace {

// Answers questions about a path from one attribute lookup, where a failed lookup makes both
// IsFolder and FileExists false.
DWORD Attributes(std::string_view dosPath) {
  return GetFileAttributesA(NativePath(dosPath).c_str());
}

}  // namespace

bool IsFolder(std::string_view dosPath) {
  DWORD attributes = Attributes(dosPath);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(std::string_view dosPath) {
  DWORD attributes = Attributes(dosPath);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Moves the whole process, so relative paths used afterwards start from the new folder.
int EnterFolder(std::string_view dosPath) {
  return SetCurrentDirectoryA(NativePath(dosPath).c_str()) ? 0 : ErrnoOf(GetLastError());
}

std::string FullPath(std::string_view dosPath) {
  std::string path = NativePath(dosPath);
  char full[MAX_PATH * 4];
  DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  // A result too long for the buffer returns the size needed, hence the second test; either
  // failure gives the path back as it came.
  return n == 0 || n >= sizeof full ? path : std::string(full, n);
}

// A new folder and new files on Windows: CreateDirectory for each missing
// level, CREATE_NEW so an existing file is never written over.
#include "system/new_files.h"

#include <algorithm>
#include <cerrno>

#include "system/file_write_reports.h"
#include "system/folder_reports.h"
#include "system/windows/handles.h"

bool IsPathSeparator(char c) {
  return c == '\\' || c == '/';
}

char PathSeparator() {
  return '\\';
}

std::string ProgramPath() {
  char path[MAX_PATH * 4];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0 || n >= sizeof path) return "";
  return std::string(path, n);
}

std::string ProgramFileName(std::string_view program) {
  return std::string(program) + ".exe";
}

// cmd.exe splits at blanks; a path holds no double quote.
std::string CommandLineWord(std::string_view text) {
  bool plain = !text.empty() && text.find_first_of(" \t&|<>^()%!") == std::string_view::npos;
  if (plain) return std::string(text);
  std::string quoted = "\"";  // appended: MinGW's g++ warns (-Wrestrict, wrongly) on "\"" + text
  quoted.append(text);
  quoted += '"';
  return quoted;
}

int MakeOneFolder(const std::string& path) {
  if (path.size() == 2 && path[1] == ':') return 0;  // a drive, not a folder to make
  if (CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
  return ErrnoOf(GetLastError());
}

int CheckIsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return ErrnoOf(GetLastError());
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

int CreateNewFile(const std::string& path, int* fd) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
  *fd = FdOf(h);
  return 0;
}

// At most a mebibyte a call.
WroteSome WriteSome(int fd, std::span<const uint8_t> bytes) {
  DWORD wrote = 0;
  DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
  if (!WriteFile(HandleOf(fd), bytes.data(), chunk, &wrote, nullptr)) {
    return WroteSome{0, ErrnoOf(GetLastError())};
  }
  return WroteSome{wrote, 0};
}

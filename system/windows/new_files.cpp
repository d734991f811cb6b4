// A new folder and new files on Windows: CreateDirectory for each missing
// level, CREATE_NEW so an existing file is never written over.
#include "system/new_files.h"

#include <algorithm>
#include <cerrno>

#include "system/windows/handles.h"

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

std::string ProgramFolder() {
  char path[MAX_PATH * 4];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  if (n == 0 || n >= sizeof path) return "";
  std::string exe(path, n);
  return exe.substr(0, exe.find_last_of("\\/"));
}

std::string PathInFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && !IsSeparator(path.back())) path += '\\';
  return path + std::string(name);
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

int MakeFolders(const std::string& path) {
  for (std::size_t end = 1; end <= path.size(); ++end) {
    if (end < path.size() && !IsSeparator(path[end])) continue;
    std::string level = path.substr(0, end);
    if (level.size() == 2 && level[1] == ':') continue;  // a drive, not a folder to make
    if (!CreateDirectoryA(level.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      return ErrnoOf(GetLastError());
    }
  }
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return ErrnoOf(GetLastError());
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

int WriteNewFile(const std::string& path, std::string_view bytes) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
  int err = 0;
  std::size_t done = 0;
  while (done < bytes.size() && err == 0) {
    DWORD wrote = 0;
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    if (!WriteFile(h, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
      err = ErrnoOf(GetLastError());
    }
    done += wrote;
  }
  CloseHandle(h);
  if (err != 0) DeleteFileA(path.c_str());
  return err;
}

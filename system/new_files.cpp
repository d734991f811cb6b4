// Paths and new folders, the same on every system: a name joined to a folder
// with one separator, a name put beside another in its folder, the program's
// folder as the part of its path before the last separator, and a folder
// made one level at a time from the top. Separators, the program's path and each level's making
// are the body's (folder_reports.h).
#include <cerrno>

#include "system/folder_reports.h"
#include "system/new_files.h"
#include "system/shared_files.h"

namespace {

std::size_t LastSeparator(const std::string& path) {
  for (std::size_t at = path.size(); at > 0; --at) {
    if (IsPathSeparator(path[at - 1])) return at - 1;
  }
  return std::string::npos;
}

}  // namespace

std::string ProgramFolder() {
  std::string program = ProgramPath();
  return program.substr(0, LastSeparator(program));
}

std::string PathInFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && !IsPathSeparator(path.back())) path += PathSeparator();
  return path + std::string(name);
}

std::string BesidePath(const std::string& path, const std::string& name) {
  return path.substr(0, FolderPartSize(path)) + name;
}

int MakeFolders(const std::string& path) {
  for (std::size_t end = 1; end <= path.size(); ++end) {
    if (end < path.size() && !IsPathSeparator(path[end])) continue;
    int err = MakeOneFolder(path.substr(0, end));
    if (err != 0) return err;
  }
  return CheckIsFolder(path);
}

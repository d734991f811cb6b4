// Closing separators and "." taken off a folder's path, down to its root.
#include "portable/folder_path.h"

namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// The shortest a path is that still names a root: "/" or "C:\".
std::size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return 3;
  return !path.empty() && IsSeparator(path.front()) ? 1 : 0;
}

}  // namespace

std::string TidiedFolderPath(std::string path) {
  for (;;) {
    std::size_t root = RootLength(path);
    if (path.size() > root && IsSeparator(path.back())) {
      path.pop_back();
    } else if (path.size() >= 2 && path.back() == '.' && IsSeparator(path[path.size() - 2])) {
      path.pop_back();
    } else {
      return path;
    }
  }
}

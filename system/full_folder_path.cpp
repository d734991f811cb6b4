// A folder's full path tidied for the sysop's reports, the same on every
// system: FullPath does the system's part.
#include "system/path_facts.h"

namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// The shortest a path is that still names a root: "/" or "C:\".
std::size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return 3;
  return IsSeparator(path.front()) ? 1 : 0;
}

}  // namespace

std::string FullFolderPath(std::string_view dosPath) {
  std::string path = FullPath(dosPath.empty() ? "." : dosPath);
  if (path.empty()) return path;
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

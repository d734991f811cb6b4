// Folders and full paths for the start-up's messages.
#include "system/path_facts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "system/dos_files.h"

bool IsFolder(std::string_view dosPath) {
  struct stat st {};
  return stat(NativePath(dosPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(std::string_view dosPath) {
  struct stat st {};
  return stat(NativePath(dosPath).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

int EnterFolder(std::string_view dosPath) {
  return chdir(NativePath(dosPath).c_str()) == 0 ? 0 : errno;
}

namespace {

// "a//b" as "a/b": a folder given with a closing "/" and joined to a name
// with one more reads as the one path it is.
std::string WithSingleSlashes(const std::string& path) {
  std::string tidy;
  for (char c : path) {
    if (c != '/' || tidy.empty() || tidy.back() != '/') tidy += c;
  }
  return tidy;
}

}  // namespace

std::string FullPath(std::string_view dosPath) {
  std::string path = NativePath(dosPath);
  if (!path.empty() && path.front() == '/') return WithSingleSlashes(path);
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return WithSingleSlashes(path);
  std::string full = cwd;
  if (full.back() != '/') full += '/';
  return WithSingleSlashes(full + path);
}

// Folders and full paths for the start-up's messages.
#include "platform/path_facts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/dos_files.h"

bool IsFolder(std::string_view dosPath) {
  struct stat st {};
  return stat(NativePath(dosPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileExists(std::string_view dosPath) {
  struct stat st {};
  return stat(NativePath(dosPath).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string FullPath(std::string_view dosPath) {
  std::string path = NativePath(dosPath);
  if (!path.empty() && path.front() == '/') return path;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return path;
  std::string full = cwd;
  if (full.back() != '/') full += '/';
  return full + path;
}

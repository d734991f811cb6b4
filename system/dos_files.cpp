// The part of the DOS-named files that is the same on every system: a whole
// file rewritten through the shared-folder rules (a trusted link is written
// through, the replace is atomic), a failure ending the program with its
// report. Opening and reading are each system's own (posix/, win32/).
#include "system/dos_files.h"

#include <string>

#include "system/shared_files.h"

void ReplaceFile(std::string_view dosPath, std::span<const uint8_t> bytes) {
  std::string tried = ResolveExistingPath(dosPath);
  std::string path;
  int err = ResolveSharedLinks(tried, &path);
  if (err == 0) err = ReplaceSharedFile(path, bytes);
  if (err != 0) IoErrorExit(dosPath, path.empty() ? tried : path, err);
}

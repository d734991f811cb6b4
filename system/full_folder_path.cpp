// A folder's full path tidied for the sysop's reports, the same on every
// system: FullPath does the system's part, TidiedFolderPath the rest.
#include "portable/folder_path.h"
#include "system/path_facts.h"

std::string FullFolderPath(std::string_view dosPath) {
  std::string path = FullPath(dosPath.empty() ? "." : dosPath);
  if (path.empty()) return path;
  return TidiedFolderPath(std::move(path));
}

// The folders a confined program keeps (see wall_confinement.h).
#include "store/wall_confinement.h"

#include <algorithm>

#include "portable/folder_path.h"
#include "system/dos_files.h"
#include "system/shared_files.h"
#include "store/data_folder.h"

namespace {

// The folder that holds `path`, as a path Landlock can open.
std::string FolderOfFile(const std::string& path) {
  return BesidePath(path, ".");
}

// One rule per folder: the data files and the log usually share one, and a
// rule given twice only costs the kernel work for nothing.
void AddFolderOnce(ConfinementPlan& plan, const std::string& folder) {
  std::string tidied = TidiedFolderPath(folder);
  bool known = std::any_of(plan.folders.begin(), plan.folders.end(), [&](const std::string& had) {
    return TidiedFolderPath(had) == tidied;
  });
  if (!known) plan.folders.push_back(folder);
}

}  // namespace

ConfinementPlan WallFolderPlan(const ShortString& dataPath,
                               std::initializer_list<std::string_view> dataFiles,
                               const std::vector<std::string>& otherFiles) {
  ConfinementPlan plan;
  for (std::string_view name : dataFiles) {
    // Found once: a name missing in its own case costs a scan of the folder.
    std::string found;
    std::string path;
    int err = ResolveFileAndLinks(DataFilePath(dataPath, name), &found, &path);
    AddFolderOnce(plan, FolderOfFile(found));
    if (err == 0) AddFolderOnce(plan, FolderOfFile(path));
  }
  for (const std::string& file : otherFiles) {
    if (!file.empty()) AddFolderOnce(plan, FolderOfFile(file));
  }
  return plan;
}

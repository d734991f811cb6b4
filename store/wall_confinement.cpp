// The folders a confined program keeps (see wall_confinement.h).
#include "store/wall_confinement.h"

#include "system/dos_files.h"
#include "system/shared_files.h"
#include "store/data_folder.h"

namespace {

// The folder that holds `path`, as a path Landlock can open.
std::string FolderOfFile(const std::string& path) {
  return BesidePath(path, ".");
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
    plan.folders.push_back(FolderOfFile(found));
    if (err == 0) plan.folders.push_back(FolderOfFile(path));
  }
  for (const std::string& file : otherFiles) {
    if (!file.empty()) plan.folders.push_back(FolderOfFile(file));
  }
  return plan;
}

// The tools' data folder: VLTLINER.CFG is read either way, for the layout
// (how many liners are shown, how long names may be).
#include "store/wall_folder.h"

#include "store/config_read.h"

WallFolderFound FindWallFolder(const std::string& dataFolder, const std::string& tool) {
  WallFolderFound found;
  ConfigRead read = ReadConfigFile();
  if (dataFolder.empty()) {
    if (!read.config) {
      found.code = 1;
      found.problem = read.problem + "\nRun " + tool +
                      " in the door's folder, or name the data folder with --data DIR.";
      return found;
    }
    found.folder.config = *read.config;
    found.folder.dataPath = read.config->dataPath;
    return found;
  }
  if (!read.config) found.warning = read.problem + "; the default layout is assumed";
  found.folder.config = read.config ? *read.config : ParseConfig(DefaultConfig());
  std::string dir = dataFolder;
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  if (dir.size() > kShortStringMax) {
    found.code = 2;
    found.problem = "--data: a folder name of at most " + std::to_string(kShortStringMax - 1) +
                    " characters, please";
    return found;
  }
  found.folder.dataPath = MakeShortString(dir);
  return found;
}

// Where a sysop's tool finds the wall: the data folder named with --data DIR
// (the layout from VLTLINER.CFG here when there is one, else the defaults),
// or the folder VLTLINER.CFG in the current folder names.
#pragma once

#include <string>

#include "common/liner_config.h"
#include "common/short_string.h"

struct WallFolder {
  LinerConfig config;
  ShortString dataPath;
};

struct WallFolderFound {
  int code = 0;         // 0, 1 (no VLTLINER.CFG and no --data) or 2 (a folder name too long)
  std::string problem;  // for a code other than 0
  std::string warning;  // with --data: why the default layout is assumed
  WallFolder folder;
};

// `dataFolder` is the --data option's folder, empty when not given; `tool`
// names the program in the hint.
WallFolderFound FindWallFolder(const std::string& dataFolder, const std::string& tool);

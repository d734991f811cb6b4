// What a program working on the wall keeps once it confines itself: the data
// folder, the folders its files' trusted links lead to, and the folders of the
// other files it writes (the log, the page). Everything else is out of reach.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/short_string.h"
#include "system/confinement.h"

// The plan for the data folder of `dataPath` and where each of `dataFiles`
// resolves to, plus the folder of each of `otherFiles` (empty ones skipped).
ConfinementPlan WallFolderPlan(const ShortString& dataPath,
                               std::initializer_list<std::string_view> dataFiles,
                               const std::vector<std::string>& otherFiles);

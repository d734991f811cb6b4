// The wall's data folder: where each of its files is found from the folder
// named in VLTLINER.CFG.
#pragma once

#include <string_view>

#include "common/short_string.h"

// dataPath + `name`, as a short string would hold it.
ShortString DataFilePath(const ShortString& dataPath, std::string_view name);

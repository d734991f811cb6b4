// "VLTLINER.CFG" read for a look rather than for a visit: nothing is held
// open, nothing ends the program, and what is wrong comes back as words.
// The sysop's tools use it, and the door to find its log before start-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/liner_config.h"
#include "system/record_file.h"

struct ConfigRead {
  std::optional<LinerConfig> config;
  std::string problem;  // when there is no config: why, for the sysop
};

// The record a whole read of VLTLINER.CFG gave (see system/record_file.h).
ConfigRecord ConfigRecordOf(const RecordRead& read);

// The configuration in the file `dosPath` (VLTLINER.CFG in the current folder
// when empty).
ConfigRead ReadConfigFile(std::string_view dosPath = kConfigFileName);

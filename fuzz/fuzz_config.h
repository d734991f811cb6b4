// Settings for the targets that draw or edit: one byte per number of the
// configuration record, written as the record's text and read back with
// ParseConfig, so they carry exactly the ranges the door relies on.
#pragma once

#include <string>

#include "common/liner_config.h"
#include "fuzz/fuzz_input.h"

inline LinerConfig TakeConfig(FuzzInput& in) {
  ConfigRecord record = DefaultConfig();
  for (std::size_t i = 0; i < kDataPath; ++i)
    SetConfigField(record, i, MakeShortString(std::to_string(TakeByte(in))));
  return ParseConfig(record);
}

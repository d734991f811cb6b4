// Where the editor's 25 input fields sit on the form and what they accept, in
// the order Enter steps through them, and the closing backslash the data path
// always gets after its field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/liner_config.h"
#include "common/short_string.h"

struct SetupField {
  std::size_t recordIndex;  // which field of the configuration record
  int col;                  // where the field's first character goes
  int row;
  int width;        // characters that may be typed in
  bool digitsOnly;  // false: any byte, control bytes included
};

inline constexpr std::size_t kSetupFieldCount = 25;

extern const std::array<SetupField, kSetupFieldCount> kSetupFields;

// The data path as stored after its field: ends in "\" (an empty one becomes
// "\"), unless there is no room left in a short string.
ShortString WithClosingBackslash(const ShortString& path);

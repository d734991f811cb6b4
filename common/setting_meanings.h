// What each setting of VLTLINER.CFG means, in words for the sysop: its name,
// its meaning and its kind, and the PC palette's colour names. vltsetup
// --print lists the settings with these; the door names a setting with them
// when it has to bring one into range.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/liner_config.h"

enum class SettingKind : uint8_t { Row, Column, Colour, Background, Count, Length, Folder };

struct SettingMeaning {
  std::size_t field;  // ConfigFieldIndex
  std::string_view name;
  std::string_view meaning;
  SettingKind kind;
};

// Every field of the record, in the record's order.
extern const std::array<SettingMeaning, kConfigFieldCount> kSettingMeanings;

// "black", "blue", ... "white" for 0 to 15; "no colour" beyond.
std::string_view ColourName(unsigned colour);

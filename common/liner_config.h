// "VLTLINER.CFG": the wall's layout, colours, counts and data folder, shared by
// the door (which only reads it) and vltsetup (which creates and rewrites it).
//
// The file is one record of 6400 bytes: 25 short-string fields of 256 bytes,
// nothing before, between or after them.
//
//   OFFSET  SIZE  FIELD            OFFSET  SIZE  FIELD
//        0   256  firstLinerRow      3328   256  authorPromptCol
//      256   256  firstLinerCol      3584   256  creditsRow
//      512   256  firstNameRow       3840   256  creditsCol
//      768   256  firstNameCol       4096   256  menuBarFg
//     1024   256  menuBarRow         4352   256  menuBarBg
//     1280   256  menuBarCol         4608   256  nameUpperColor
//     1536   256  colorLabelRow      4864   256  nameLowerColor
//     1792   256  colorLabelCol      5120   256  startColor
//     2048   256  newLineRow         5376   256  linerCount
//     2304   256  newLineCol         5632   256  maxLinerLength
//     2560   256  savePromptRow      5888   256  maxNameLength
//     2816   256  savePromptCol      6144   256  dataPath
//     3072   256  authorPromptRow
//
// Each field: byte 0 the length, then the text (decimal numbers as typed, the
// last one a DOS-style folder path); bytes after the text are not significant.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/short_string.h"

inline constexpr std::size_t kConfigFieldCount = 25;
inline constexpr std::size_t kConfigRecordSize = kConfigFieldCount * kShortStringField;
inline constexpr std::string_view kConfigFileName = "VLTLINER.CFG";

enum ConfigFieldIndex : std::size_t {
  kFirstLinerRow,
  kFirstLinerCol,
  kFirstNameRow,
  kFirstNameCol,
  kMenuBarRow,
  kMenuBarCol,
  kColorLabelRow,
  kColorLabelCol,
  kNewLineRow,
  kNewLineCol,
  kSavePromptRow,
  kSavePromptCol,
  kAuthorPromptRow,
  kAuthorPromptCol,
  kCreditsRow,
  kCreditsCol,
  kMenuBarFg,
  kMenuBarBg,
  kNameUpperColor,
  kNameLowerColor,
  kStartColor,
  kLinerCount,
  kMaxLinerLength,
  kMaxNameLength,
  kDataPath,
};

// The file's bytes as they are, so a rewrite keeps what lies after each text.
struct ConfigRecord {
  std::array<uint8_t, kConfigRecordSize> bytes{};
};

ShortString GetConfigField(const ConfigRecord& record, std::size_t index);
void SetConfigField(ConfigRecord& record, std::size_t index, const ShortString& value);

// The settings as the door uses them: 24 numbers and the data folder.
struct LinerConfig {
  uint8_t firstLinerRow = 0;
  uint8_t firstLinerCol = 0;
  uint8_t firstNameRow = 0;
  uint8_t firstNameCol = 0;
  uint8_t menuBarRow = 0;
  uint8_t menuBarCol = 0;
  uint8_t colorLabelRow = 0;
  uint8_t colorLabelCol = 0;
  uint8_t newLineRow = 0;
  uint8_t newLineCol = 0;
  uint8_t savePromptRow = 0;
  uint8_t savePromptCol = 0;
  uint8_t authorPromptRow = 0;
  uint8_t authorPromptCol = 0;
  uint8_t creditsRow = 0;
  uint8_t creditsCol = 0;
  uint8_t menuBarFg = 0;
  uint8_t menuBarBg = 0;
  uint8_t nameUpperColor = 0;
  uint8_t nameLowerColor = 0;
  uint8_t startColor = 0;
  uint8_t linerCount = 0;
  uint8_t maxLinerLength = 0;
  uint8_t maxNameLength = 0;
  ShortString dataPath;
};

// Leading spaces, an optional sign, then decimal digits or "$" and hexadecimal
// digits, nothing after them, within 32 bits; anything else is no number.
std::optional<int32_t> ParseSignedNumber(std::string_view text);

// Signed decimal ("  +12", "-1") or "$" hexadecimal ("$1F") text to its low 8
// bits. Empty text, anything else, or a value beyond 32 bits reads as 0.
uint8_t ParseSetting(std::string_view text);

// The record's numbers parsed as typed (their low 8 bits), plus the data
// folder copied out as it is.
LinerConfig ParseConfigAsTyped(const ConfigRecord& record);

// One setting the program had to change: which field, what it held, what is
// used instead, and why, in words for the sysop.
struct SettingChange {
  std::size_t field;  // ConfigFieldIndex
  int from;
  int to;
  std::string reason;
};

// Brings the values that index tables into them: foreground colours 0-15,
// the start colour 1-15 (stepping never reaches 0), the bar's background
// 0-7, the liner count 1-20 (the wall's slots). Returns what it changed.
std::vector<SettingChange> KeepTableRanges(LinerConfig& config);

// ParseConfigAsTyped, then KeepTableRanges, said to nobody: for the tools
// that only look at the wall.
LinerConfig ParseConfig(const ConfigRecord& record);

// A record holding the default text of every field and an empty path; the
// bytes after each text are zero.
ConfigRecord DefaultConfig();

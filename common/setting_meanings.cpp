// The settings' names and meanings, one row per field of the record.
#include "common/setting_meanings.h"

namespace {

constexpr std::array<std::string_view, 16> kColourNames = {
    "black",      "blue",        "green",      "cyan",       "red",         "magenta",
    "brown",      "light grey",  "dark grey",  "light blue", "light green", "light cyan",
    "light red",  "light magenta", "yellow",   "white",
};

}  // namespace

// clang-format off
const std::array<SettingMeaning, kConfigFieldCount> kSettingMeanings = {{
    {kFirstLinerRow,   "firstLinerRow",   "row above the first liner (liner n is on this row + n)", SettingKind::Row},
    {kFirstLinerCol,   "firstLinerCol",   "column before each liner's first character", SettingKind::Column},
    {kFirstNameRow,    "firstNameRow",    "row above the first name (name n is on this row + n)", SettingKind::Row},
    {kFirstNameCol,    "firstNameCol",    "column before each name's first character", SettingKind::Column},
    {kMenuBarRow,      "menuBarRow",      "row of the menu bar", SettingKind::Row},
    {kMenuBarCol,      "menuBarCol",      "column of the menu bar", SettingKind::Column},
    {kColorLabelRow,   "colorLabelRow",   "row of the \"CURRENT COLOR\" indicator", SettingKind::Row},
    {kColorLabelCol,   "colorLabelCol",   "column of the indicator", SettingKind::Column},
    {kNewLineRow,      "newLineRow",      "row of the new liner's entry field", SettingKind::Row},
    {kNewLineCol,      "newLineCol",      "column of the entry field's first character", SettingKind::Column},
    {kSavePromptRow,   "savePromptRow",   "row of the save question", SettingKind::Row},
    {kSavePromptCol,   "savePromptCol",   "column of the save question", SettingKind::Column},
    {kAuthorPromptRow, "authorPromptRow", "row of the handle / name / anonymous question", SettingKind::Row},
    {kAuthorPromptCol, "authorPromptCol", "column of that question", SettingKind::Column},
    {kCreditsRow,      "creditsRow",      "row of the closing credits", SettingKind::Row},
    {kCreditsCol,      "creditsCol",      "column of the closing credits", SettingKind::Column},
    {kMenuBarFg,       "menuBarFg",       "menu bar text colour", SettingKind::Colour},
    {kMenuBarBg,       "menuBarBg",       "background of the chosen menu item", SettingKind::Background},
    {kNameUpperColor,  "nameUpperColor",  "colour of capital letters in names", SettingKind::Colour},
    {kNameLowerColor,  "nameLowerColor",  "colour of small letters in names", SettingKind::Colour},
    {kStartColor,      "startColor",      "colour every liner starts in", SettingKind::Colour},
    {kLinerCount,      "linerCount",      "liners shown on the wall", SettingKind::Count},
    {kMaxLinerLength,  "maxLinerLength",  "most characters in a liner", SettingKind::Length},
    {kMaxNameLength,   "maxNameLength",   "most characters of a name on the wall", SettingKind::Length},
    {kDataPath,        "dataPath",        "folder of LINESCRN.ANS, LINEDATA.DAT, the log and the history", SettingKind::Folder},
}};
// clang-format on

std::string_view ColourName(unsigned colour) {
  return colour < kColourNames.size() ? kColourNames[colour] : "no colour";
}

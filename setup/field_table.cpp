// The form's field positions. The coordinate pairs show the record's row value
// under "X" and its column value under "Y", left then right on each line.
#include "setup/field_table.h"

// clang-format off
constexpr std::array<SetupField, kSetupFieldCount> kSetupFields = {{
    {kFirstLinerRow,   65,  5,  2, true}, {kFirstLinerCol,   69,  5,  2, true},
    {kFirstNameRow,    65,  6,  2, true}, {kFirstNameCol,    69,  6,  2, true},
    {kMenuBarRow,      65,  7,  2, true}, {kMenuBarCol,      69,  7,  2, true},
    {kColorLabelRow,   65,  8,  2, true}, {kColorLabelCol,   69,  8,  2, true},
    {kNewLineRow,      65,  9,  2, true}, {kNewLineCol,      69,  9,  2, true},
    {kSavePromptRow,   65, 10,  2, true}, {kSavePromptCol,   69, 10,  2, true},
    {kAuthorPromptRow, 65, 11,  2, true}, {kAuthorPromptCol, 69, 11,  2, true},
    {kCreditsRow,      65, 12,  2, true}, {kCreditsCol,      69, 12,  2, true},
    {kStartColor,      30, 14,  2, true},
    {kMenuBarFg,       32, 15,  2, true}, {kMenuBarBg,       41, 15,  2, true},
    {kNameUpperColor,  38, 16,  2, true}, {kNameLowerColor,  53, 16,  2, true},
    {kLinerCount,      30, 17,  2, true},
    {kMaxLinerLength,  42, 18,  2, true},
    {kMaxNameLength,   42, 19,  2, true},
    {kDataPath,        35, 21, 35, false},
}};
// clang-format on

ShortString WithClosingBackslash(const ShortString& path) {
  if (!path.text.empty() && path.text.back() == '\\') return path;
  ShortString closed = path;
  AppendShort(closed, "\\");
  return closed;
}

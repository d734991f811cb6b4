// The field table against the form: each field editing what the form names
// beside it, in reading order, every field sitting on the picture's
// empty-field dots, and the path's closing backslash.
#include "setup/field_table.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "setup/setup_screen.h"

namespace {

std::string PictureText(int row, int fromCol, int toCol) {  // columns fromCol..toCol-1
  std::string text;
  for (int col = fromCol; col < toCol; ++col) {
    text += static_cast<char>(SetupScreen[(row - 1) * kScreenCols + (col - 1)].ch);
  }
  return text;
}

// What the sysop reads at a field: the words of its row and, nearest to it,
// the column header above a coordinate ("X" over each pair's row, as the form
// has always been laid out) or the last word before it.
std::string NearestWord(const SetupField& field, bool pair) {
  if (pair) return PictureText(4, field.col, field.col + 1);
  std::string before = PictureText(field.row, 1, field.col);
  while (!before.empty() && before.back() == ' ') before.pop_back();
  return before.substr(before.rfind(' ') + 1);
}

struct LabelledField {
  std::size_t recordIndex;
  const char* rowWords;
  const char* nearest;
};

// Each field edits what the form says beside it, and Enter steps through them
// in reading order: a field pointed at the wrong part of the record shows up
// here by name.
TEST(SetupFieldTable, EachFieldEditsWhatTheFormNamesBesideIt) {
  const LabelledField cases[] = {
      {kFirstLinerRow, "OF THE FiRST LiNER ", "X"},   {kFirstLinerCol, "OF THE FiRST LiNER ", "Y"},
      {kFirstNameRow, "OF THE FiRST NAME ", "X"},     {kFirstNameCol, "OF THE FiRST NAME ", "Y"},
      {kMenuBarRow, "OF THE MENU BAR ", "X"},         {kMenuBarCol, "OF THE MENU BAR ", "Y"},
      {kColorLabelRow, "\"CURRENT COLOR\"", "X"},    {kColorLabelCol, "\"CURRENT COLOR\"", "Y"},
      {kNewLineRow, "OF NEW LiNE ", "X"},             {kNewLineCol, "OF NEW LiNE ", "Y"},
      {kSavePromptRow, "\"WANNA SAVE", "X"},          {kSavePromptCol, "\"WANNA SAVE", "Y"},
      {kAuthorPromptRow, "\"HANDLE/NAME", "X"},       {kAuthorPromptCol, "\"HANDLE/NAME", "Y"},
      {kCreditsRow, "\"GLOBiX LiNER VER", "X"},       {kCreditsCol, "\"GLOBiX LiNER VER", "Y"},
      {kStartColor, "STARTiNG COLOR", ":"},           {kMenuBarFg, "COLOR OF MENUBAR", "F"},
      {kMenuBarBg, "COLOR OF MENUBAR", "B"},          {kNameUpperColor, "COLOR OF NAMES", "UppCase"},
      {kNameLowerColor, "COLOR OF NAMES", "LowCase"}, {kLinerCount, "NUMBER OF LiNERZ", ":"},
      {kMaxLinerLength, "LENGTH OF THE LiNERZ", ":"}, {kMaxNameLength, "LENGTH OF THE NAMEZ", ":"},
      {kDataPath, "PATH TO VELTRiN LiNER", ":"},
  };
  static_assert(std::size(cases) == kSetupFieldCount);
  std::set<std::size_t> seen;
  for (std::size_t i = 0; i < kSetupFieldCount; ++i) {
    const SetupField& field = kSetupFields[i];
    const LabelledField& want = cases[i];
    seen.insert(field.recordIndex);
    EXPECT_EQ(field.recordIndex, want.recordIndex) << "field " << i + 1;
    EXPECT_NE(PictureText(field.row, 1, kScreenCols + 1).find(want.rowWords), std::string::npos)
        << "field " << i + 1 << " on row " << field.row;
    EXPECT_EQ(NearestWord(field, i < 16), want.nearest) << "field " << i + 1;
    if (i > 0) {
      const SetupField& before = kSetupFields[i - 1];
      EXPECT_TRUE(before.row < field.row || (before.row == field.row && before.col < field.col))
          << "field " << i + 1 << " comes before field " << i << " on the form";
    }
  }
  EXPECT_EQ(seen.size(), kConfigFieldCount);
}

TEST(SetupFieldTable, EveryFieldCoversExactlyItsDotsOnThePicture) {
  auto cell = [](int col, int row) { return SetupScreen[(row - 1) * kScreenCols + (col - 1)]; };
  for (const SetupField& field : kSetupFields) {
    EXPECT_EQ(field.digitsOnly, field.recordIndex != kDataPath);
    EXPECT_EQ(field.width, field.recordIndex == kDataPath ? 35 : 2);
    for (int i = 0; i < field.width; ++i) {
      EXPECT_EQ(cell(field.col + i, field.row).ch, 250) << "field " << field.recordIndex;
    }
    EXPECT_NE(cell(field.col - 1, field.row).ch, 250) << "field " << field.recordIndex;
    EXPECT_NE(cell(field.col + field.width, field.row).ch, 250) << "field " << field.recordIndex;
  }
}

struct PathCase {
  std::string typed;
  std::string stored;
};

TEST(SetupFieldTable, PathAlwaysEndsInABackslash) {
  const std::string longest(255, 'p');
  const PathCase cases[] = {
      {"", "\\"},
      {"C:\\BBS", "C:\\BBS\\"},
      {"C:\\BBS\\", "C:\\BBS\\"},
      {"/bbs/liner", "/bbs/liner\\"},
      {longest, longest},  // no room: a short string keeps 255 bytes
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(WithClosingBackslash(MakeShortString(c.typed)).text, c.stored) << c.typed;
  }
}

}  // namespace

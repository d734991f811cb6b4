// The field table against the form: the editing order over the record, every
// field sitting on the picture's empty-field dots, and the path's closing
// backslash.
#include "setup/field_table.h"

#include <gtest/gtest.h>

#include <set>

#include "setup/setup_screen.h"

namespace {

struct PlacedField {
  std::size_t recordIndex;
  int col;
  int row;
};

// Every field after the coordinate pairs sits on its own dots, so two of them
// swapped would still cover dots; their places are pinned here.
TEST(SetupFieldTable, EditsPairsThenColoursCountsLengthsAndThePath) {
  const std::size_t pairs[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const PlacedField rest[kSetupFieldCount - 16] = {
      {kStartColor, 30, 14},     {kMenuBarFg, 32, 15},      {kMenuBarBg, 41, 15},
      {kNameUpperColor, 38, 16}, {kNameLowerColor, 53, 16}, {kLinerCount, 30, 17},
      {kMaxLinerLength, 42, 18}, {kMaxNameLength, 42, 19},  {kDataPath, 35, 21},
  };
  std::set<std::size_t> seen;
  for (std::size_t i = 0; i < kSetupFieldCount; ++i) {
    const SetupField& field = kSetupFields[i];
    seen.insert(field.recordIndex);
    if (i < 16) {
      EXPECT_EQ(field.recordIndex, pairs[i]) << "field " << i + 1;
      continue;
    }
    const PlacedField& want = rest[i - 16];
    EXPECT_EQ(field.recordIndex, want.recordIndex) << "field " << i + 1;
    EXPECT_EQ(field.col, want.col) << "field " << i + 1;
    EXPECT_EQ(field.row, want.row) << "field " << i + 1;
  }
  EXPECT_EQ(seen.size(), kConfigFieldCount);
}

TEST(SetupFieldTable, PairsShowTheRowUnderXAndTheColumnUnderY) {
  for (int pair = 0; pair < 8; ++pair) {
    const SetupField& left = kSetupFields[2 * pair];
    const SetupField& right = kSetupFields[2 * pair + 1];
    EXPECT_EQ(left.col, 65);
    EXPECT_EQ(right.col, 69);
    EXPECT_EQ(left.row, 5 + pair);
    EXPECT_EQ(right.row, 5 + pair);
  }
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

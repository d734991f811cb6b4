// The field table against the form: the editing order over the record, every
// field sitting on the picture's empty-field dots, and the path's closing
// backslash.
#include "setup/field_table.h"

#include <gtest/gtest.h>

#include <set>

#include "setup/setup_screen.h"

namespace {

TEST(SetupFieldTable, EditsPairsThenColoursCountsLengthsAndThePath) {
  const std::size_t order[kSetupFieldCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                               13, 14, 15, 20, 16, 17, 18, 19, 21, 22, 23, 24};
  std::set<std::size_t> seen;
  for (std::size_t i = 0; i < kSetupFieldCount; ++i) {
    EXPECT_EQ(kSetupFields[i].recordIndex, order[i]) << "field " << i + 1;
    seen.insert(kSetupFields[i].recordIndex);
  }
  EXPECT_EQ(seen.size(), kConfigFieldCount);
}

TEST(SetupFieldTable, PairsShowTheRowUnderXAndTheColumnUnderY) {
  for (int pair = 0; pair < 8; ++pair) {
    const FieldSpec& left = kSetupFields[2 * pair];
    const FieldSpec& right = kSetupFields[2 * pair + 1];
    EXPECT_EQ(left.col, 65);
    EXPECT_EQ(right.col, 69);
    EXPECT_EQ(left.row, 5 + pair);
    EXPECT_EQ(right.row, 5 + pair);
  }
}

TEST(SetupFieldTable, EveryFieldCoversExactlyItsDotsOnThePicture) {
  auto cell = [](int col, int row) { return SetupScreen[(row - 1) * kScreenCols + (col - 1)]; };
  for (const FieldSpec& field : kSetupFields) {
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

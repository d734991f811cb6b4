// The configuration record: how settings read as numbers, the defaults, and
// the ranges the door's tables need.
#include <gtest/gtest.h>

#include "common/liner_config.h"

struct SettingCase {
  const char* text;
  uint8_t value;
};

TEST(ParseSetting, ReadsTextAsItsLowEightBits) {
  const SettingCase cases[] = {
      {"11", 11},
      {"7x", 0},
      {"", 0},
      {"300", 44},
      {"-1", 255},
      {"$1F", 31},
      {"$1f", 31},
      {" +12", 12},
      {"   7", 7},
      {"7 ", 0},
      {"+", 0},
      {"-", 0},
      {"$", 0},
      {"$G", 0},
      {"0", 0},
      {"-$10", 240},
      {"2147483647", 255},
      {"2147483648", 0},
      {"-2147483648", 0},
      {"-2147483649", 0},
      {"-2147483647", 1},
      {"$FFFFFFFF", 255},
      {"$100000000", 0},
      {"99999999999", 0},
      {"1e3", 0},
      {"\t5", 0},
      {"00012", 12},
  };
  for (const SettingCase& c : cases) {
    EXPECT_EQ(ParseSetting(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(DefaultConfig, HoldsTheDefaultTextOfEveryField) {
  const char* expected[kConfigFieldCount] = {"11", "24", "11", "1",  "23", "25", "23", "5",  "23",
                                             "23", "24", "30", "24", "25", "24", "18", "15", "4",
                                             "15", "7",  "12", "10", "56", "20", ""};
  ConfigRecord record = DefaultConfig();
  for (std::size_t i = 0; i < kConfigFieldCount; ++i) {
    EXPECT_EQ(GetConfigField(record, i).text, expected[i]) << "field " << i;
  }
  // A fresh file leaves the bytes after each text zero.
  EXPECT_EQ(record.bytes[256 + 0], 2);
  EXPECT_EQ(record.bytes[256 + 3], 0);
  EXPECT_EQ(record.bytes[6144], 0);
}

TEST(ParseConfig, DefaultLayoutPutsTheFirstLinerAtRow12Column25) {
  LinerConfig c = ParseConfig(DefaultConfig());
  EXPECT_EQ(c.firstLinerRow + 1, 12);
  EXPECT_EQ(c.firstLinerCol + 1, 25);
  EXPECT_EQ(c.firstNameRow + 1, 12);
  EXPECT_EQ(c.firstNameCol + 1, 2);
  EXPECT_EQ(c.menuBarRow, 23);
  EXPECT_EQ(c.colorLabelRow, 23);
  EXPECT_EQ(c.newLineRow, 23);
  EXPECT_EQ(c.startColor, 12);
  EXPECT_EQ(c.linerCount, 10);
  EXPECT_EQ(c.maxLinerLength, 56);
  EXPECT_EQ(c.dataPath.text, "");
}

struct RangeCase {
  std::size_t field;
  const char* text;
  int expected;
};

TEST(ParseConfig, BringsTableIndexesIntoRange) {
  const RangeCase cases[] = {
      {kLinerCount, "0", 1},       {kLinerCount, "21", 20},     {kLinerCount, "-1", 20},
      {kLinerCount, "20", 20},     {kStartColor, "0", 1},       {kStartColor, "16", 15},
      {kStartColor, "7x", 1},      {kMenuBarBg, "8", 7},        {kMenuBarBg, "4", 4},
      {kMenuBarFg, "300", 15},     {kNameUpperColor, "16", 15}, {kNameLowerColor, "0", 0},
      {kFirstLinerRow, "300", 44},  // positions index nothing and are kept
  };
  for (const RangeCase& c : cases) {
    ConfigRecord record = DefaultConfig();
    SetConfigField(record, c.field, MakeShortString(c.text));
    LinerConfig config = ParseConfig(record);
    int got = 0;
    switch (c.field) {
      case kLinerCount: got = config.linerCount; break;
      case kStartColor: got = config.startColor; break;
      case kMenuBarBg: got = config.menuBarBg; break;
      case kMenuBarFg: got = config.menuBarFg; break;
      case kNameUpperColor: got = config.nameUpperColor; break;
      case kNameLowerColor: got = config.nameLowerColor; break;
      case kFirstLinerRow: got = config.firstLinerRow; break;
    }
    EXPECT_EQ(got, c.expected) << "field " << c.field << " text " << c.text;
  }
}

TEST(ParseConfig, PathIsTakenAsTyped) {
  ConfigRecord record = DefaultConfig();
  SetConfigField(record, kDataPath, MakeShortString("C:\\BBS\\LINER\\"));
  EXPECT_EQ(ParseConfig(record).dataPath.text, "C:\\BBS\\LINER\\");
}

TEST(ConfigRecord, SettingAFieldKeepsWhatLayAfterItsText) {
  ConfigRecord record = DefaultConfig();
  SetConfigField(record, kMaxLinerLength, MakeShortString("5"));
  EXPECT_EQ(GetConfigField(record, kMaxLinerLength).text, "5");
  EXPECT_EQ(record.bytes[kMaxLinerLength * 256 + 2], '6');  // the old "56" tail stays
}

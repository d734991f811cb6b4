// Short strings: the 255-byte limit and decoding from records whose length
// byte may claim more than the record holds.
#include "common/short_string.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ShortString, KeepsTheFirst255Bytes) {
  EXPECT_EQ(MakeShortString(std::string(300, 'x')).text.size(), 255u);
  ShortString s = MakeShortString(std::string(250, 'a'));
  AppendShort(s, "bcdefgh");
  EXPECT_EQ(s.text, std::string(250, 'a') + "bcdef");
}

TEST(ShortString, LengthByteIsCutToTheBytesThatFollow) {
  std::vector<uint8_t> field = {200, 'h', 'i', '!'};
  EXPECT_EQ(ReadShortField(field).text, "hi!");
  EXPECT_EQ(ReadShortField(std::span<const uint8_t>()).text, "");
  std::vector<uint8_t> exact = {2, 'o', 'k', 'x'};
  EXPECT_EQ(ReadShortField(exact).text, "ok");
}

TEST(ShortString, WritingKeepsTheBytesAfterTheText) {
  std::vector<uint8_t> field = {5, 'h', 'e', 'l', 'l', 'o'};
  WriteShortField(field, MakeShortString("ab"));
  EXPECT_EQ(field, (std::vector<uint8_t>{2, 'a', 'b', 'l', 'l', 'o'}));
}

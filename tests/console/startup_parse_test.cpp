// Reading the command line, "RA" and the host's drop files.
#include <gtest/gtest.h>

#include <array>

#include "door/console/door_startup.h"
#include "tests/support/board_files.h"

TEST(ParsePort, DecimalIn16Bits) {
  const std::pair<const char*, std::optional<uint16_t>> cases[] = {
      {"0", 0},     {"3", 3},     {" 3", 3},           {"+3", 3},    {"$10", 16},
      {"65536", 0}, {"65539", 3}, {"-1", 65535},       {"COM1", {}}, {"", {}},
      {"3x", {}},   {"*P", {}},   {"99999999999", {}},
  };
  for (auto [text, port] : cases) EXPECT_EQ(ParsePort(text), port) << text;
}

TEST(HostPath, AlwaysEndsInOneBackslash) {
  EXPECT_EQ(HostPathFromEnvironment(nullptr), "\\");
  EXPECT_EQ(HostPathFromEnvironment(""), "\\");
  EXPECT_EQ(HostPathFromEnvironment("C:\\RA"), "C:\\RA\\");
  EXPECT_EQ(HostPathFromEnvironment("C:\\RA\\"), "C:\\RA\\");
  EXPECT_EQ(HostPathFromEnvironment("/bbs/ra/"), "/bbs/ra/\\");
}

template <std::size_t N>
std::array<uint8_t, N> AsRecord(const std::string& bytes) {
  std::array<uint8_t, N> record{};
  std::copy(bytes.begin(), bytes.end(), record.begin());
  return record;
}

TEST(DropFiles, ReadTheBaudTheNameAndTheHandle) {
  auto exitInfo = AsRecord<kExitInfoRecordSize>(ExitInfoBytes(38400, "Jane Caller"));
  ExitInfoFields fields = ParseExitInfo(exitInfo);
  EXPECT_EQ(fields.baud, 38400);
  EXPECT_EQ(fields.userName.text, "Jane Caller");
  auto userOn = AsRecord<kUserOnRecordSize>(UserOnBytes("JaneDoe"));
  EXPECT_EQ(ParseUserOnHandle(userOn).text, "JaneDoe");
}

TEST(DropFiles, HandleLengthNeverReachesPastTheRecord) {
  auto userOn = AsRecord<kUserOnRecordSize>(std::string(214, 'h'));
  userOn[36] = 255;  // claims 255 characters; the record holds 177 after it
  EXPECT_EQ(ParseUserOnHandle(userOn).text, std::string(177, 'h'));
}

// Reading the command line, "RA" and the host's drop files.
#include <gtest/gtest.h>

#include <array>

#include "door/console/door_startup.h"
#include "door/console/ra_drop_files.h"
#include "tests/support/board_files.h"

// A number outside 0..65535 is refused as out of range, never wrapped onto
// another descriptor ("65539" once ran the visit on descriptor 3).
TEST(ParsePort, DecimalOrHexFrom0To65535) {
  struct Case {
    const char* text;
    std::optional<uint16_t> port;
    bool outOfRange;
  };
  const Case cases[] = {
      {"0", 0, false},         {"3", 3, false},        {" 3", 3, false},
      {"+3", 3, false},        {"$10", 16, false},     {"65535", 65535, false},
      {"$FFFF", 65535, false}, {"65536", {}, true},    {"65539", {}, true},
      {"-1", {}, true},        {"$FFFFFFFF", {}, true}, {"99999999999", {}, true},
      {"-99999999999", {}, true}, {"COM1", {}, false}, {"", {}, false},
      {"3x", {}, false},       {"*P", {}, false},      {"-", {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParsePort(c.text), c.port) << c.text;
    EXPECT_EQ(IsOutOfRangePort(c.text), c.outOfRange) << c.text;
  }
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

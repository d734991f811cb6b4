// The drop files the try-out host writes, read back by the door's own readers:
// an offset or a line out of place here would hand the door the wrong caller.
#include "tryout/drop_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "door/console/door32.h"
#include "door/console/ra_drop_files.h"

namespace {

template <std::size_t N>
std::array<uint8_t, N> Record(const std::string& bytes) {
  std::array<uint8_t, N> record{};
  std::copy_n(bytes.begin(), std::min(N, bytes.size()), record.begin());
  return record;
}

TryoutCaller Caller(std::string name, std::string handle) {
  TryoutCaller caller;
  caller.name = std::move(name);
  caller.handle = std::move(handle);
  return caller;
}

}  // namespace

TEST(TryoutDropFiles, Door32SysIsElevenCrLfLinesForATelnetCallOnDescriptor3) {
  EXPECT_EQ(Door32SysText(Caller("Terry Tryout", "Tryout")),
            "2\r\n3\r\n38400\r\nveltrin-tryout 1.0\r\n1\r\nTerry Tryout\r\nTryout\r\n"
            "100\r\n60\r\n1\r\n1\r\n");
}

TEST(TryoutDropFiles, TheDoorReadsBackTheCallerAsGiven) {
  const std::pair<std::string, std::string> callers[] = {
      {"Terry Tryout", "Tryout"},
      {"J\xFF\xFFne \xFF", "\xFFHandle\xFF"},  // byte 255 is data in every file
      {"", ""},
      {"\xAF\xAE\xFE", "a b c"},
  };
  for (const auto& [name, handle] : callers) {
    TryoutCaller caller = Caller(name, handle);
    DropFileParse door32 = ParseDoor32(Door32SysText(caller));
    ASSERT_TRUE(door32.ok) << door32.problem;
    EXPECT_EQ(door32.call.commType, CommType::Telnet);
    EXPECT_EQ(door32.call.commHandle, 3);
    EXPECT_EQ(door32.call.userName.text, name);
    EXPECT_EQ(door32.call.userHandle.text, handle);

    std::string exitInfo = ExitInfoBytes(caller);
    ASSERT_EQ(exitInfo.size(), kExitInfoRecordSize);
    ExitInfoFields fields = ParseExitInfo(Record<kExitInfoRecordSize>(exitInfo));
    EXPECT_NE(fields.baud, 0) << "a zero baud rate would make it a local call";
    EXPECT_EQ(fields.userName.text, name);

    std::string userOn = UserOnBytes(caller);
    ASSERT_EQ(userOn.size(), kUserOnRecordSize);
    EXPECT_EQ(ParseUserOnHandle(Record<kUserOnRecordSize>(userOn)).text, handle);
  }
}

TEST(TryoutDropFiles, LongNamesAreCutToTheirFieldsAndLineBreaksNeverShiftLines) {
  TryoutCaller caller = Caller(std::string(300, 'n'), std::string(300, 'h'));
  EXPECT_EQ(ParseExitInfo(Record<kExitInfoRecordSize>(ExitInfoBytes(caller))).userName.text,
            std::string(255, 'n'));
  EXPECT_EQ(ParseUserOnHandle(Record<kUserOnRecordSize>(UserOnBytes(caller))).text,
            std::string(177, 'h'));

  DropFileParse parse = ParseDoor32(Door32SysText(Caller("Jo\r\nBloggs", "a\nb")));
  ASSERT_TRUE(parse.ok);
  EXPECT_EQ(parse.call.userName.text, "Jo  Bloggs");
  EXPECT_EQ(parse.call.userHandle.text, "a b");
}

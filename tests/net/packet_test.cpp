// Type 2+ packets: the header's fields where a tosser looks for them, the
// message fields cut to their sizes, a round trip through the reader, and the
// reader on a packet cut at every length.
#include <gtest/gtest.h>

#include "ftn/le_bytes.h"
#include "ftn/packet.h"

namespace {

constexpr std::time_t kChristmasEve = 1766619931;  // 2025-12-24T23:45:31Z

Packet SamplePacket() {
  Packet packet;
  packet.origin = FtnAddress{99, 1, 101, 0};
  packet.destination = FtnAddress{99, 1, 101, 3};
  packet.created = kChristmasEve;
  packet.password = "secret";
  PacketMessage message;
  message.from = packet.origin;
  message.to = packet.destination;
  message.attribute = 0x0100;
  message.date = PacketDateText(kChristmasEve);
  message.toName = "All";
  message.fromName = "Jane Doe";
  message.subject = "wall liner";
  message.text = "AREA:VLTWALL\r\x01MSGID: 99:1/101 0000abcd\rhi \xAF" "all\r";
  packet.messages = {message, message};
  packet.messages[1].fromName = "Bob";
  return packet;
}

}  // namespace

TEST(Packet, HeaderFieldsSitWhereTossersReadThem) {
  std::string bytes = BuildPacket(SamplePacket());
  std::span<const uint8_t> b = BytesOf(bytes);
  EXPECT_EQ(ReadU16LE(b, 0), 101);    // origin node
  EXPECT_EQ(ReadU16LE(b, 4), 2025);   // four-digit year
  EXPECT_EQ(ReadU16LE(b, 6), 11);     // December, counted from 0
  EXPECT_EQ(ReadU16LE(b, 8), 24);
  EXPECT_EQ(ReadU16LE(b, 10), 23);
  EXPECT_EQ(ReadU16LE(b, 14), 31);
  EXPECT_EQ(ReadU16LE(b, 18), 2);     // packet type
  EXPECT_EQ(ReadU16LE(b, 20), 1);     // origin net
  EXPECT_EQ(bytes.substr(26, 8), std::string("secret\0\0", 8));
  EXPECT_EQ(ReadU16LE(b, 34), 99);    // zone, FTS-0001 copy
  EXPECT_EQ(ReadU16LE(b, 40), 0x0100);
  EXPECT_EQ(ReadU16LE(b, 44), 0x0001);
  EXPECT_EQ(ReadU16LE(b, 52), 3);     // destination point
  EXPECT_EQ(ReadU16LE(b, 58), 2);     // the first message's type
  EXPECT_EQ(bytes.substr(72, 20), std::string("24 Dec 25  23:45:31\0", 20));
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\0\0", 2));
}

TEST(Packet, ReadsBackWhatWasWritten) {
  Packet packet = SamplePacket();
  std::string bytes = BuildPacket(packet);
  PacketRead read = ReadPacket(BytesOf(bytes));
  ASSERT_EQ(read.problem, "");
  EXPECT_EQ(read.packet.origin, packet.origin);
  EXPECT_EQ(read.packet.destination, packet.destination);
  EXPECT_EQ(read.packet.password, "secret");
  ASSERT_EQ(read.packet.messages.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const PacketMessage& got = read.packet.messages[i];
    EXPECT_EQ(got.fromName, packet.messages[i].fromName);
    EXPECT_EQ(got.text, packet.messages[i].text);
    EXPECT_EQ(got.date, "24 Dec 25  23:45:31");
    EXPECT_EQ(got.from, FtnAddress(99, 1, 101, 0));
    EXPECT_EQ(got.attribute, 0x0100);
  }
}

TEST(Packet, FieldsAreCutToTheirSizesAndNulBytesLeftOut) {
  Packet packet = SamplePacket();
  packet.messages.resize(1);
  packet.messages[0].fromName = std::string(50, 'N');
  packet.messages[0].subject = std::string(100, 'S');
  packet.messages[0].text = std::string("a\0b\r", 4);
  packet.password = "much-too-long";
  PacketRead read = ReadPacket(BytesOf(BuildPacket(packet)));
  ASSERT_EQ(read.problem, "");
  EXPECT_EQ(read.packet.messages[0].fromName, std::string(kPacketNameMax, 'N'));
  EXPECT_EQ(read.packet.messages[0].subject, std::string(kPacketSubjectMax, 'S'));
  EXPECT_EQ(read.packet.messages[0].text, "ab\r");
  EXPECT_EQ(read.packet.password, "much-too");
}

TEST(Packet, CutAtEveryLengthIsAProblemNeverAReadPastTheEnd) {
  std::string bytes = BuildPacket(SamplePacket());
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    std::string cut = bytes.substr(0, length);  // its own buffer, so ASan sees any overread
    PacketRead read = ReadPacket(BytesOf(cut));
    EXPECT_NE(read.problem, "") << "cut at " << length;
    EXPECT_LE(read.packet.messages.size(), 2u);
  }
}

TEST(Packet, OtherTypesAndBrokenFieldsAreNamed) {
  std::string bytes = BuildPacket(SamplePacket());
  std::string otherType = bytes;
  otherType[18] = 3;
  EXPECT_EQ(ReadPacket(BytesOf(otherType)).problem, "not a type 2 packet (type 3)");
  std::string longName = bytes;
  std::size_t from = 58 + 34 + 4;  // the first message's from name
  for (std::size_t i = from; i < from + 40; ++i) longName[i] = 'x';
  EXPECT_NE(ReadPacket(BytesOf(longName)).problem.find("longer than its field"), std::string::npos);
  std::string badMessage = bytes;
  badMessage[58] = 7;
  PacketRead read = ReadPacket(BytesOf(badMessage));
  EXPECT_EQ(read.problem, "message type 7 at byte 58");
  EXPECT_TRUE(read.packet.messages.empty());
}

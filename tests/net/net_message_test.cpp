// The wall's two messages: what a liner and a withdrawal carry, read back as
// a tosser delivers them, and every forged or broken one refused by name.
#include <gtest/gtest.h>

#include "ftn/echo_body.h"
#include "ftn/net_message.h"
#include "ftn/wall_kludge.h"

namespace {

constexpr std::time_t kSaved = 1766619931;  // 2025-12-24T23:45:31Z
const FtnAddress kBoardA{99, 1, 101, 0};
const FtnAddress kBoardB{99, 1, 102, 0};

NetLiner SampleLiner() {
  NetLiner liner;
  liner.origin = kBoardA;
  liner.time = kSaved;
  liner.node = std::string("2");
  liner.signedAs = "anonymous";
  liner.startColour = 12;
  liner.tag = "AAA";
  liner.author = "A very long author name, over 35 bytes: J\x94rg";
  liner.text = "SEEN-BY: 1/999 \xAF" "in colour";
  liner.msgid = LinerMsgid(kBoardA, liner.time, liner.node, liner.text);
  return liner;
}

EchoTarget TargetA() {
  return EchoTarget{kBoardA, kBoardA, "VLTWALL", "AAA wall"};
}

// The message as a tosser files it: kludges apart, MSGID in its own field.
EchoReceived Delivered(const PacketMessage& message) {
  EchoBody body = SplitEchoBody(message.text);
  EchoReceived received;
  received.fromName = message.fromName;
  for (const std::string& kludge : body.kludges) {
    if (kludge.starts_with("MSGID: ")) received.msgid = kludge.substr(7);
    else received.kludges.push_back(kludge);
  }
  body.kludges.clear();
  body.area.clear();
  received.text = BuildEchoBody(body);
  return received;
}

}  // namespace

TEST(NetMessage, ALinerArrivesWithEverythingTheWallNeeds) {
  NetLiner sent = SampleLiner();
  PacketMessage message = LinerMessage(sent, TargetA());
  EXPECT_EQ(message.fromName, sent.author);  // the packet cuts it at 35; the kludge keeps it whole
  EXPECT_EQ(message.toName, "All");
  EXPECT_NE(message.text.find("\x01" "CHRS: CP437 2\r"), std::string::npos);
  EXPECT_NE(message.text.find("\x01" "TZUTC: 0000\r"), std::string::npos);
  EXPECT_NE(message.text.find("\r\xAF\xAESEEN-BY: 1/999"), std::string::npos);
  EXPECT_NE(message.text.find("\r * Origin: AAA wall (99:1/101)\r"), std::string::npos);

  for (const EchoReceived& received : {Delivered(message), EchoReceived{"", {}, "", message.text, {}}}) {
    NetItem item = ReadNetItem(received);
    ASSERT_EQ(item.kind, NetItem::kLiner) << item.problem;
    const NetLiner& got = item.liner;
    EXPECT_EQ(got.msgid, sent.msgid);
    EXPECT_EQ(got.origin, kBoardA);
    EXPECT_EQ(got.time, kSaved);
    EXPECT_EQ(got.node, "2");
    EXPECT_EQ(got.signedAs, "anonymous");
    EXPECT_EQ(got.startColour, 12);
    EXPECT_EQ(got.tag, "AAA");
    EXPECT_EQ(got.author, sent.author);
    EXPECT_EQ(got.text, sent.text);
  }
}

TEST(NetMessage, TheMsgidDependsOnTimeNodeAndTextOnly) {
  std::string msgid = LinerMsgid(kBoardA, kSaved, "1", "hi");
  EXPECT_EQ(msgid, LinerMsgid(kBoardA, kSaved, "1", "hi"));
  EXPECT_EQ(msgid.substr(0, 9), "99:1/101 ");
  EXPECT_EQ(msgid.size(), 17u);
  EXPECT_NE(msgid, LinerMsgid(kBoardA, kSaved, "2", "hi"));
  EXPECT_NE(msgid, LinerMsgid(kBoardA, kSaved + 1, "1", "hi"));
  EXPECT_NE(msgid, LinerMsgid(kBoardA, kSaved, "1", "hi!"));
  EXPECT_EQ(MsgidAddress(msgid), kBoardA);
  EXPECT_EQ(MsgidAddress("99:1/101 123"), std::nullopt);
  EXPECT_EQ(MsgidAddress("99:1/101 1234567g"), std::nullopt);
}

TEST(NetMessage, AWithdrawalNamesTheLinerItTakesOff) {
  NetWithdrawal sent{kBoardA, WithdrawalMsgid(kBoardA, SampleLiner().msgid), kSaved + 60,
                     SampleLiner().msgid};
  NetItem item = ReadNetItem(Delivered(WithdrawalMessage(sent, TargetA())));
  ASSERT_EQ(item.kind, NetItem::kWithdrawal) << item.problem;
  EXPECT_EQ(item.withdrawal.target, sent.target);
  EXPECT_EQ(item.withdrawal.origin, kBoardA);
  EXPECT_EQ(item.withdrawal.msgid, sent.msgid);
  EXPECT_EQ(item.withdrawal.time, kSaved + 60);
}

TEST(NetMessage, ForgedAndBrokenMessagesAreRefusedWithTheReason) {
  PacketMessage good = LinerMessage(SampleLiner(), TargetA());
  EchoReceived base = Delivered(good);
  auto withKludge = [&](const std::string& kludge) {
    EchoReceived r = base;
    r.kludges = {kludge};
    return r;
  };
  auto withText = [&](const std::string& text) {
    EchoReceived r = base;
    r.text = text;
    return r;
  };
  std::string ours = base.kludges.back();
  struct Case {
    const char* name;
    EchoReceived message;
    const char* problem;
  };
  EchoReceived noMsgid = base;
  noMsgid.msgid.clear();
  EchoReceived otherBoard = base;
  otherBoard.originAddress = kBoardB;
  EchoReceived badMsgid = base;
  badMsgid.msgid = "99:1/101";
  EchoReceived otherText = withText("another text\r--- vltnet\r * Origin: AAA wall (99:1/101)\r");
  EchoReceived twoKludges = base;
  twoKludges.kludges.push_back(ours);
  const std::string tail = "--- vltnet\r * Origin: AAA wall (99:1/101)\r";
  const Case cases[] = {
      {"no MSGID", noMsgid, "it has no MSGID"},
      {"a MSGID of another board", otherBoard, "its MSGID names 99:1/101 but it came from 99:1/102"},
      {"an origin line of another board",
       withText(std::string("x\r--- vltnet\r * Origin: BBB (99:1/102)\r")),
       "its MSGID names 99:1/101 but it came from 99:1/102"},
      {"a MSGID without serial", badMsgid, "its MSGID is not of the form ADDRESS SERIAL"},
      {"the MSGID with other text", otherText, "its MSGID does not match its time, node and text"},
      {"two wall kludges", twoKludges, "it carries more than one wall kludge"},
      {"an unreadable kludge", withKludge("VELTRIN: LINER time"), "its wall kludge is unreadable"},
      {"an unknown kind", withKludge("VELTRIN: VOTE x=1"), "its wall kludge is of an unknown kind \"VOTE\""},
      {"no time", withKludge("VELTRIN: LINER tag=AAA"), "its time is unreadable"},
      {"a time past 9999", withKludge("VELTRIN: LINER time=10000-01-01T00:00:00Z"), "its time is unreadable"},
      {"two text lines", withText("one\rtwo\r" + tail), "it has 2 text lines, not one"},
      {"no text line", withText(tail), "it has 0 text lines, not one"},
      {"a text past 255 bytes", withText(std::string(256, 'x') + "\r" + tail),
       "its text of 256 bytes is longer than the wall holds"},
      {"a withdrawal of nothing", withKludge("VELTRIN: WITHDRAW time=2025-12-24T23:45:31Z"),
       "it names no liner's MSGID"},
  };
  for (const Case& c : cases) {
    NetItem item = ReadNetItem(c.message);
    EXPECT_EQ(item.kind, NetItem::kRefused) << c.name;
    EXPECT_EQ(item.problem, c.problem) << c.name;
  }
  EchoReceived plain = base;
  plain.kludges.clear();
  EXPECT_EQ(ReadNetItem(plain).kind, NetItem::kNotOurs);
}

TEST(NetMessage, ControlBytesInNamesAndTagsAreDropped) {
  EchoReceived r = Delivered(LinerMessage(SampleLiner(), TargetA()));
  WallKludge kludge = *ParseWallKludge(r.kludges.back());
  for (auto& [key, value] : kludge.fields) {
    if (key == "author") value = "Ev\x1B[2Jil\x07";
    if (key == "tag") value = "A\rA";
  }
  r.kludges.back() = WallKludgeText(kludge);
  NetItem item = ReadNetItem(r);
  ASSERT_EQ(item.kind, NetItem::kLiner) << item.problem;
  EXPECT_EQ(item.liner.author, "Ev[2Jil");
  EXPECT_EQ(item.liner.tag, "AA");
}

// The text pieces of a wall message: addresses, the lines a tosser would take
// for its own made harmless and given back unchanged, the message body split
// as tossers split it, our kludge, and VLTNET.INI.
#include <gtest/gtest.h>

#include "ftn/echo_body.h"
#include "ftn/ftn_address.h"
#include "ftn/net_config.h"
#include "ftn/wall_kludge.h"

TEST(FtnAddressText, ReadsTheFormsBoardsWriteAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<FtnAddress> address;
  };
  const Case cases[] = {
      {"99:1/101", FtnAddress{99, 1, 101, 0}},
      {"2:5020/960.4", FtnAddress{2, 5020, 960, 4}},
      {"1:2/3@fidonet", FtnAddress{1, 2, 3, 0}},
      {"1:2/3.", std::nullopt},
      {"1/101", std::nullopt},
      {"0:1/1", std::nullopt},
      {"1:65536/1", std::nullopt},
      {"1:2/3 ", std::nullopt},
      {"1:2/x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFtnAddress(c.text), c.address) << c.text;
  EXPECT_EQ(FtnAddressText(FtnAddress{2, 5020, 960, 4}), "2:5020/960.4");
  EXPECT_EQ(FtnAddressText(FtnAddress{99, 1, 101, 0}), "99:1/101");
}

TEST(HarmlessLine, ControlLinesAreLedByAColourPairAndComeBackExactly) {
  struct Case {
    std::string text;
    std::string carried;
  };
  const std::string pair = "\xAF\xAE";
  const Case cases[] = {
      {"SEEN-BY: 1/999", pair + "SEEN-BY: 1/999"},
      {"seen-by: 1/999", pair + "seen-by: 1/999"},
      {"AREA:OTHER", pair + "AREA:OTHER"},
      {"--- fake tear", pair + "--- fake tear"},
      {"---", pair + "---"},
      {" * Origin: fake (1:1/1)", pair + " * Origin: fake (1:1/1)"},
      {"\x01MSGID: 1:1/1 1", "MSGID: 1:1/1 1"},  // the kludge byte is a control byte
      {"a\rb\nc\x7F" "d", "abcd"},
      {pair + "SEEN-BY: x", pair + pair + "SEEN-BY: x"},
      {"hi \xAF" "all -- fine", "hi \xAF" "all -- fine"},
      {"\xAE\xAF" "AREA:x", "\xAE\xAF" "AREA:x"},  // « first: no tosser reads it as AREA
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HarmlessLine(c.text), c.carried) << c.text;
    std::string kept;
    for (char ch : c.text) {
      if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) kept += ch;
    }
    EXPECT_EQ(UndoHarmlessLine(HarmlessLine(c.text)), kept) << c.text;
  }
}

TEST(EchoBody, SplitsAsTossersReadIt) {
  EchoBody body;
  body.area = "VLTWALL";
  body.kludges = {"MSGID: 99:1/101 0000abcd", "CHRS: CP437 2"};
  body.lines = {HarmlessLine("SEEN-BY: 1/999"), "second"};
  body.tearLine = "vltnet";
  body.originLine = "AAA wall (99:1/101)";
  body.seenBy = {"1/101 102"};
  std::string text = BuildEchoBody(body);
  EXPECT_EQ(text.substr(0, 13), "AREA:VLTWALL\r");
  EchoBody back = SplitEchoBody(text);
  EXPECT_EQ(back.area, "VLTWALL");
  EXPECT_EQ(back.kludges, body.kludges);
  EXPECT_EQ(back.lines, body.lines);
  EXPECT_EQ(back.tearLine, "vltnet");
  EXPECT_EQ(back.originLine, body.originLine);
  EXPECT_EQ(back.seenBy, body.seenBy);

  EchoBody crlf = SplitEchoBody("one\r\ntwo\rthree");
  EXPECT_EQ(crlf.lines, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(SplitEchoBody("AREA:X\r").area, "X");
  EXPECT_EQ(SplitEchoBody("text\rAREA:X\r").lines[1], "AREA:X");  // only the first line is one
}

TEST(WallKludge, ValuesWithSpacesAndHighBytesComeBack) {
  WallKludge kludge{"LINER", {{"author", "J\x94rg %= Doe"}, {"tag", "A B"}, {"empty", ""}}};
  std::string text = WallKludgeText(kludge);
  EXPECT_EQ(text, "VELTRIN: LINER author=J%94rg%20%25%3D%20Doe tag=A%20B empty=");
  std::optional<WallKludge> back = ParseWallKludge(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->kind, "LINER");
  EXPECT_EQ(back->fields, kludge.fields);
  EXPECT_EQ(KludgeField(*back, "tag"), "A B");
  EXPECT_EQ(KludgeField(*back, "none"), std::nullopt);
  for (const char* broken : {"VELTRIN:", "VELTRIN: LINER noequals", "VELTRIN: LINER a=%4",
                             "VELTRIN: LINER a=%zz", "VELTRIN: LINER =x", "OTHER: LINER"}) {
    EXPECT_EQ(ParseWallKludge(broken), std::nullopt) << broken;
  }
}

TEST(NetConfigFile, ReadsEveryKeyAndNamesTheLineOfAnyMistake) {
  NetConfigRead read = ParseNetConfig(
      "; the wall network\r\n"
      "# comment\n"
      "Address = 99:1/101\n"
      "area=VLTWALL\n"
      "  tag = AAA  \n"
      "inbound = /var/spool/ftn/in\n"
      "toss = crashmail toss settings /etc/crashmail.prefs\n"
      "jam = jam/vltwall\n"
      "moderators = 99:1/1   99:1/2\n");
  ASSERT_TRUE(read.config) << read.problem;
  const NetConfig& c = *read.config;
  EXPECT_EQ(c.address, FtnAddress(99, 1, 101, 0));
  EXPECT_EQ(c.area, "VLTWALL");
  EXPECT_EQ(c.tag, "AAA");
  EXPECT_EQ(c.inbound, "/var/spool/ftn/in");
  EXPECT_EQ(c.toss, "crashmail toss settings /etc/crashmail.prefs");
  EXPECT_EQ(c.jam, "jam/vltwall");
  EXPECT_EQ(c.moderators, (std::vector<FtnAddress>{{99, 1, 1, 0}, {99, 1, 2, 0}}));

  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"address = 99:1/101\narea = A\n", "no tag = ... line"},
      {"area = A\ntag = T\n", "no address = ... line"},
      {"address = 1/101\narea = A\ntag = T\n", "line 1: address \"1/101\" is no FTN address"},
      {"address = 99:1/101\narea = A B\ntag = T\n", "line 2: area: the echo's tag is one word"},
      {"address = 99:1/101\narea = A\ntag = ABCDEFGHIJKLMNOPQ\n", "line 3: tag: one word of at most 16"},
      {"address = 99:1/101\narea = A\ntag = T\ncolour = 7\n", "line 4: unknown key \"colour\""},
      {"address = 99:1/101\narea = A\ntag = T\njam\n", "line 4: no \"key = value\""},
      {"address = 99:1/101\narea = A\ntag = T\ntag = U\n", "line 4: tag is set twice"},
      {"address = 99:1/101\narea = A\ntag = T\njam = \n", "line 4: jam has no value"},
      {"address = 99:1/101\narea = A\ntag = T\nmoderators = 1:1/1 x\n",
       "line 4: moderators: \"x\" is no FTN address"},
  };
  for (const Case& c : cases) {
    NetConfigRead bad = ParseNetConfig(c.text);
    EXPECT_FALSE(bad.config) << c.text;
    EXPECT_EQ(bad.problem.find(c.problem), 0u) << bad.problem;
  }
}

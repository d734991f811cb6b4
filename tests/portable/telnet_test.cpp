// Telnet decoding of what a client sends, under every split of the stream,
// and the doubling of 255 on the way out.
#include "portable/telnet.h"

#include <gtest/gtest.h>

#include "split_feed.h"

namespace {

using namespace std::string_view_literals;

struct TelnetCase {
  std::string_view in;
  std::string_view out;
};

const TelnetCase kCases[] = {
    {"hello", "hello"},
    {"\xff\xff", "\xff"},
    {"a\xff\xfb\x01"
     "b",
     "ab"},                                        // IAC WILL ECHO
    {"\xff\xfc\x03\xff\xfd\x18\xff\xfe\x1f", ""},  // WONT, DO, DONT with options
    {"\xff\xfb\xff"
     "x",
     "x"},  // the option byte may be 255
    {"\xff\xfa\x18\x00xterm\xff\xf0"
     "z"sv,
     "z"},  // SB TERMINAL-TYPE ... SE
    {"\xff\xfa\x18\xff\xff\x01\xff\xf0"
     "z",
     "z"},  // IAC IAC stays inside SB
    {"\xff\xf1"
     "a\xff\xf4"
     "b",
     "ab"},  // NOP and IP stand alone
    {"line\r\n", "line\r"},
    {"line\r\0more"sv, "line\rmore"},
    {"\r\r\n", "\r\r"},  // CR then CR LF
    {"\rx", "\rx"},
    {"\r\xff\xff", "\r\xff"},        // the byte after CR is decoded as usual
    {"\r\xff\xfb\x01\n", "\r\n"},    // a command between CR and LF
    {"\x1b[A\x00"sv, "\x1b[A\0"sv},  // NUL outside CR NUL is data
};

TEST(TelnetDecode, EveryStreamDecodesAlikeUnderEverySplit) {
  for (const TelnetCase& c : kCases) {
    for (const auto& pieces : EverySplit(c.in)) {
      TelnetDecoder decoder;
      std::string out;
      for (std::string_view piece : pieces) TelnetDecode(decoder, piece, out);
      EXPECT_EQ(Visible(out), Visible(c.out)) << "input " << Visible(c.in);
    }
  }
}

TEST(TelnetDecode, SubnegotiationLeftOpenSwallowsWhatFollows) {
  TelnetDecoder decoder;
  std::string out;
  TelnetDecode(decoder,
               "\xff\xfa\x18"
               "abc",
               out);
  TelnetDecode(decoder, "def", out);
  EXPECT_EQ(out, "");
  TelnetDecode(decoder, "\xff\xf0ok", out);
  EXPECT_EQ(out, "ok");
}

TEST(TelnetEscape, DoublesEvery255AndNothingElse) {
  EXPECT_EQ(TelnetEscape(""), "");
  EXPECT_EQ(TelnetEscape("plain\r\n"), "plain\r\n");
  EXPECT_EQ(Visible(TelnetEscape("\xff")), Visible("\xff\xff"));
  EXPECT_EQ(Visible(TelnetEscape("a\xff\xff"
                                 "b")),
            Visible("a\xff\xff\xff\xff"
                    "b"));
  EXPECT_EQ(Visible(TelnetEscape(std::string_view("\0\xfe", 2))),
            Visible(std::string_view("\0\xfe", 2)));
}

}  // namespace

// Terminal key sequences to PC key bytes, under every split of the input; the
// lone Escape that waits for the deadline; sequences the table does not know.
#include "portable/pc_keys.h"

#include <gtest/gtest.h>

#include "split_feed.h"

namespace {

std::string Scan(unsigned char code) {
  return std::string{'\0', static_cast<char>(code)};
}

struct KeyCase {
  std::string_view in;
  std::string out;
};

const KeyCase kCases[] = {
    {"\x1b[A", Scan(72)},
    {"\x1bOA", Scan(72)},
    {"\x1b[B", Scan(80)},
    {"\x1bOB", Scan(80)},
    {"\x1b[C", Scan(77)},
    {"\x1bOC", Scan(77)},
    {"\x1b[D", Scan(75)},
    {"\x1bOD", Scan(75)},
    {"\x1b[H", Scan(71)},
    {"\x1bOH", Scan(71)},
    {"\x1b[1~", Scan(71)},
    {"\x1b[7~", Scan(71)},
    {"\x1b[F", Scan(79)},
    {"\x1bOF", Scan(79)},
    {"\x1b[4~", Scan(79)},
    {"\x1b[8~", Scan(79)},
    {"\x1b[5~", Scan(73)},
    {"\x1b[6~", Scan(81)},
    {"\x1b[2~", Scan(82)},
    {"\x1b[3~", Scan(83)},
    {"\x1bOP", Scan(59)},
    {"\x1bOS", Scan(62)},
    {"\x1b[11~", Scan(59)},
    {"\x1b[14~", Scan(62)},
    {"\x1b[15~", Scan(63)},
    {"\x1b[17~", Scan(64)},
    {"\x1b[21~", Scan(68)},
    {"\x1b[[A", Scan(59)},  // the Linux console's F1 and F5
    {"\x1b[[E", Scan(63)},
    // Alt+letter: the editor's Alt-B, Alt-N, Alt-M, and the ends of each row.
    {"\x1b"
     "b",
     Scan(48)},
    {"\x1bn", Scan(49)},
    {"\x1bm", Scan(50)},
    {"\x1bq", Scan(16)},
    {"\x1bp", Scan(25)},
    {"\x1b"
     "a",
     Scan(30)},
    {"\x1bl", Scan(38)},
    {"\x1bz", Scan(44)},
    {"\x1bX", Scan(45)},
    {"abc\r", "abc\r"},
    {"\x7f", "\b"},
    {"\b", "\b"},
    {"\x1b\x1b[A", "\x1b" + Scan(72)},  // ESC ESC: the first is Escape, the second starts anew
    // Alt+digit row as the PC gives it; other printable Alt chords give nothing.
    {"\x1b"
     "1",
     Scan(120)},
    {"\x1b"
     "0",
     Scan(129)},
    {"\x1b=", Scan(131)},
    {"\x1b,", ""},
    {"\x1b~x", "x"},
    // Alt with a key that sends a control byte or space: the PC's code, or nothing.
    {"\x1b\x7f", Scan(14)},  // Alt+Backspace
    {"\x1b\b", Scan(14)},
    {"\x1b\r", Scan(28)},  // Alt+Enter
    {"\x1b ", " "},
    {"\x1b\t", ""},
    {"\x1b\x01x", "x"},
    {"\x1b\xe9x", "x"},  // a high byte with Alt, from a terminal that is not UTF-8
    {"\x1b[1;5A", ""},   // unknown CSI (Ctrl+Up) dropped whole
    {"\x1b[200~x", "x"},
    {"\x1b[99~\x1b[A", Scan(72)},
    {"\x1bOZq", "q"},             // unknown SS3 dropped
    {"\x1b[12\x1b[B", Scan(80)},  // an ESC cuts an unfinished CSI off
    {"\x1b[1\rx", "\rx"},         // so does a control byte, which counts itself
    {"a\x1b[Ab\x1b[Dc", "a" + Scan(72) + "b" + Scan(75) + "c"},
};

// Each case fed whole, cut in two anywhere and byte by byte decodes alike and
// leaves nothing pending.
template <std::size_t N>
void ExpectEverySplitDecodes(const KeyCase (&cases)[N], bool unicodeToCp437) {
  for (const KeyCase& c : cases) {
    for (const auto& pieces : EverySplit(c.in)) {
      PcKeyDecoder decoder;
      decoder.unicodeToCp437 = unicodeToCp437;
      std::string out;
      for (std::string_view piece : pieces) PcKeyDecode(decoder, piece, out);
      EXPECT_FALSE(PcKeyPending(decoder)) << Visible(c.in);
      EXPECT_EQ(Visible(out), Visible(c.out)) << "input " << Visible(c.in);
    }
  }
}

TEST(PcKeyDecode, EverySequenceDecodesAlikeUnderEverySplit) {
  ExpectEverySplitDecodes(kCases, false);
}

// A UTF-8 terminal's characters as the CP437 bytes callers will see.
const KeyCase kUnicodeCases[] = {
    {"caf\xc3\xa9!", "caf\x82!"},              // é, two bytes
    {"\xc3\xbc\xc3\x9c", "\x81\x9a"},          // ü Ü
    {"\xe2\x96\xa0\xe2\x96\x91", "\xfe\xb0"},  // ■ ░, three bytes
    {"\xc2\xa0", "\xff"},                      // no-break space
    {"a\xe2\x82\xac"
     "b",
     "ab"},  // € has no CP437 byte
    {"a\xf0\x9f\x98\x80"
     "b",
     "ab"},  // nor has an emoji, four bytes
    {"a\xa9"
     "b\xff"
     "c",
     "abc"},                       // stray continuation, bytes no lead can be
    {"\xc3x", "x"},                // a character cut off by ASCII
    {"\xe2\x96\x1b[A", Scan(72)},  // or by a key's sequence
    {"\xc1\xa9\xe0\x81\xa9", ""},  // overlong forms never pass for ASCII
    {"\x1b[1\xc3\xa9", "\x82"},    // a character cuts an unfinished CSI off
    {"\x1b\xc3\xa9x", "x"},        // Alt with a character gives nothing
};

TEST(PcKeyDecode, UnicodeCharactersBecomeTheirCp437BytesUnderEverySplit) {
  ExpectEverySplitDecodes(kUnicodeCases, true);
}

TEST(PcKeyDecode, HighBytesPassAsTypedUnlessAskedToConvert) {
  PcKeyDecoder decoder;
  std::string out;
  PcKeyDecode(decoder, "caf\xc3\xa9\xfe", out);
  EXPECT_EQ(Visible(out), Visible("caf\xc3\xa9\xfe"));
  EXPECT_FALSE(PcKeyPending(decoder));
}

TEST(PcKeyDecode, UnfinishedCharacterPendsAndIsDroppedByTheFlush) {
  PcKeyDecoder decoder;
  decoder.unicodeToCp437 = true;
  std::string out;
  PcKeyDecode(decoder, "x\xe2\x96", out);
  EXPECT_TRUE(PcKeyPending(decoder));
  PcKeyFlush(decoder, out);
  EXPECT_FALSE(PcKeyPending(decoder));
  PcKeyDecode(decoder, "\xa0y", out);  // the rest, late, is a stray byte
  EXPECT_EQ(out, "xy");
}

TEST(PcKeyDecode, LoneEscapeWaitsThenFlushesAsEscape) {
  PcKeyDecoder decoder;
  std::string out;
  PcKeyDecode(decoder, "x\x1b", out);
  EXPECT_EQ(out, "x");
  EXPECT_TRUE(PcKeyPending(decoder));
  PcKeyFlush(decoder, out);
  EXPECT_EQ(out, "x\x1b");
  EXPECT_FALSE(PcKeyPending(decoder));
  PcKeyDecode(decoder, "[A", out);  // after the flush these are plain bytes
  EXPECT_EQ(out, "x\x1b[A");
}

// What is still pending when no more bytes come in time.
TEST(PcKeyDecode, FlushGivesEscapeOrTheAltChordAndDropsTheRest) {
  const KeyCase cases[] = {
      {"\x1b", "\x1b"},          // the Escape key
      {"\x1bO", Scan(24)},       // Alt+O
      {"\x1b[", ""},             // Alt+[
      {"\x1b[1", ""},            // a sequence cut off
      {"\x1bO\x1b", "\x1b"},     // ESC O cut off by an Escape that then waits
      {"\x1b[1;5\xe2\x96", ""},  // a character cut off, from a UTF-8 terminal
  };
  for (const KeyCase& c : cases) {
    PcKeyDecoder decoder;
    decoder.unicodeToCp437 = true;
    std::string out;
    PcKeyDecode(decoder, c.in, out);
    EXPECT_TRUE(PcKeyPending(decoder)) << Visible(c.in);
    PcKeyFlush(decoder, out);
    EXPECT_FALSE(PcKeyPending(decoder)) << Visible(c.in);
    EXPECT_EQ(Visible(out), Visible(c.out)) << "input " << Visible(c.in);
  }
}

TEST(PcKeyDecode, EndlessParametersStayBoundedAndAreDropped) {
  PcKeyDecoder decoder;
  std::string out;
  PcKeyDecode(decoder, "\x1b[", out);
  for (int i = 0; i < 10000; ++i) PcKeyDecode(decoder, "1", out);
  EXPECT_LE(decoder.partial.size(), 64u);
  PcKeyDecode(decoder, "~k", out);  // "ESC [ 1...1 ~" must not pass for Home
  EXPECT_EQ(out, "k");
}

}  // namespace

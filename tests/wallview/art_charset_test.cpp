// Background art saved as UTF-8: recognised only when all of it before Ctrl-Z
// or SAUCE is valid UTF-8 with a box, block or shade character, and turned
// into CP437 byte for byte as CP437 art would be, however the file is chunked.
#include "wallview/art_charset.h"

#include <gtest/gtest.h>

#include "tests/portable/split_feed.h"

namespace {

using namespace std::string_literals;

// A SAUCE record with `comments` comment lines, as editors append it.
std::string Sauce(unsigned char comments, char filler = ' ') {
  std::string record = "SAUCE00" + std::string(121, filler);
  record[104] = static_cast<char>(comments);
  return record;
}

struct ArtCase {
  const char* name;
  std::string file;
  bool utf8;
  std::string cp437;  // what is sent, when it is UTF-8
};

const ArtCase kCases[] = {
    {"shades and a colour", "\x1b[1;34m\xe2\x96\x91\xe2\x96\x92\xe2\x96\x93\r\n", true,
     "\x1b[1;34m\xb0\xb1\xb2\r\n"},
    {"box lines and text", "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 caf\xc3\xa9", true,
     "\xc9\xcd\xbb caf\x82"},
    {"a character CP437 lacks", "\xe2\x96\x88\xe2\x82\xac\xf0\x9f\x98\x80", true, "\xdb??"},
    {"Ctrl-Z, then a SAUCE record in CP437", "\xe2\x96\x88\x1a" + Sauce(0, '\xb0'), true,
     "\xdb\x1a" + Sauce(0, '\xb0')},
    {"SAUCE without Ctrl-Z, with a comment", "\xe2\x96\x88" "COMNT" + std::string(64, '\xb1') + Sauce(1, '\xb0'),
     true, "\xdb" "COMNT" + std::string(64, '\xb1') + Sauce(1, '\xb0')},
    {"plain ASCII", "hello\r\n", false, ""},
    {"UTF-8 without a box character", "caf\xc3\xa9 \xe2\x82\xac", false, ""},
    {"CP437 art", "\x1b[34m\xb0\xb1\xb2\xdb\r\n", false, ""},
    {"CP437 bytes that happen to start UTF-8", "\xe2\x96\x88 \xc9\xcd", false, ""},
    {"broken after a box character", "\xe2\x96\x88\xff", false, ""},
    {"ends inside a character", "\xe2\x96\x88\xe2\x96", false, ""},
    {"overlong form", "\xe2\x96\x88\xc0\xaf", false, ""},
    {"surrogate", "\xe2\x96\x88\xed\xa0\x80", false, ""},
    {"box character only after Ctrl-Z", "text\x1a\xe2\x96\x88", false, ""},
};

}  // namespace

TEST(ArtCharset, RecognisedAndConvertedAlikeUnderEverySplit) {
  for (const ArtCase& c : kCases) {
    for (const auto& pieces : EverySplit(c.file)) {
      ArtCharsetCheck check;
      for (std::string_view piece : pieces) CheckArtChunk(check, piece);
      ASSERT_EQ(IsUtf8Art(check), c.utf8) << c.name;
      if (!c.utf8) continue;
      ArtToCp437 converter;
      converter.artEnd = ArtEnd(check);
      std::string sent;
      for (std::string_view piece : pieces) sent += ConvertArtChunk(converter, piece);
      sent += FinishArt(converter);
      EXPECT_EQ(Visible(sent), Visible(c.cp437)) << c.name;
    }
  }
}

TEST(ArtCharset, BrokenCharactersBecomeOneMarkAndTheByteAfterCounts) {
  ArtToCp437 converter;
  std::string sent = ConvertArtChunk(converter, "a\xe2\x96" "b\xe2\x96\x88\xc3");
  sent += FinishArt(converter);
  EXPECT_EQ(Visible(sent), Visible("a?b\xdb?"));
}

// The door stops reading for the check once ArtCharsetKnown says the rest
// cannot matter: the verdict and the art's end it then has are the whole
// file's, and long CP437 art is known well before its end.
TEST(ArtCharset, KnownEarlyIsTheWholeFilesVerdict) {
  const std::string utf8Block = "\xe2\x96\x88";
  const std::string cp437Art = std::string(40000, '\xb0') + "\r\n";
  const std::string utf8Art = [&] {
    std::string art;
    while (art.size() < 40000) art += utf8Block;
    return art;
  }();
  struct KnownCase {
    const char* name;
    std::string file;
    bool knownBeforeTheEnd;
  };
  const KnownCase cases[] = {
      {"long CP437 art", cp437Art, true},
      {"UTF-8 art, Ctrl-Z, then bytes that are no UTF-8", utf8Art + "\x1a" + cp437Art, true},
      {"UTF-8 art with a CP437 SAUCE record at its end", utf8Art + Sauce(0, '\xb0'), false},
      {"CP437 bytes only within a SAUCE record's reach of the end",
       utf8Art + std::string(1000, '\xb1'), false},
  };
  constexpr std::size_t kChunk = 4096;
  for (const KnownCase& c : cases) {
    ArtCharsetCheck whole;
    CheckArtChunk(whole, c.file);
    ArtCharsetCheck check;
    std::size_t at = 0;
    while (at < c.file.size() && !ArtCharsetKnown(check)) {
      CheckArtChunk(check, std::string_view(c.file).substr(at, kChunk));
      at += kChunk;
    }
    EXPECT_EQ(at < c.file.size(), c.knownBeforeTheEnd) << c.name;
    EXPECT_EQ(IsUtf8Art(check), IsUtf8Art(whole)) << c.name;
    if (IsUtf8Art(whole)) {
      EXPECT_EQ(ArtEnd(check), ArtEnd(whole)) << c.name;
    }
  }
}

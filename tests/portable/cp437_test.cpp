// CP437 shown as UTF-8: samples from each region of the table, control bytes
// left alone for the console, and the glyphs the editor's cells show for them.
#include "portable/cp437.h"

#include <gtest/gtest.h>

#include "split_feed.h"

namespace {

struct GlyphCase {
  unsigned char c;
  bool glyphsForControls;
  std::string_view utf8;
};

const GlyphCase kGlyphCases[] = {
    {'A', false, "A"},     {0x80, false, "Ç"},      {0x9E, false, "₧"},    {0xAE, false, "«"},
    {0xAF, false, "»"},    {0xB0, false, "░"},      {0xB3, false, "│"},    {0xC5, false, "┼"},
    {0xDB, false, "█"},    {0xE0, false, "α"},      {0xE6, false, "µ"},    {0xFA, false, "·"},
    {0xFE, false, "■"},    {0xFF, false, "\u00A0"}, {0x1B, false, "\x1b"}, {0x07, false, "\a"},
    {0x7F, false, "\x7f"}, {0x01, true, "☺"},       {0x1F, true, "▼"},     {0x0D, true, "♪"},
    {0x7F, true, "⌂"},     {0x00, true, " "},       {0xFE, true, "■"},     {'z', true, "z"},
};

TEST(Cp437Glyph, TableSamples) {
  for (const GlyphCase& g : kGlyphCases) {
    EXPECT_EQ(Visible(Cp437Glyph(g.c, g.glyphsForControls)), Visible(g.utf8))
        << "byte " << int(g.c) << (g.glyphsForControls ? " as glyph" : "");
  }
}

TEST(Cp437Glyph, EveryHighByteIsOneWellFormedCharacter) {
  for (int c = 128; c < 256; ++c) {
    std::string_view u = Cp437Glyph(static_cast<unsigned char>(c), false);
    ASSERT_GE(u.size(), 2u) << c;
    ASSERT_LE(u.size(), 3u) << c;
    EXPECT_EQ(static_cast<unsigned char>(u[0]) & 0xC0, 0xC0) << c;
    for (std::size_t i = 1; i < u.size(); ++i) {
      EXPECT_EQ(static_cast<unsigned char>(u[i]) & 0xC0, 0x80) << c;
    }
  }
}

TEST(Cp437ToUtf8, ConvertsTextAndKeepsEscapeSequences) {
  using namespace std::string_view_literals;
  EXPECT_EQ(Cp437ToUtf8("\xFE Hi\x1b[0m\r\n\x07"), "■ Hi\x1b[0m\r\n\x07");
  EXPECT_EQ(Cp437ToUtf8("\0\xB0"sv), "\0░"sv);
  EXPECT_EQ(Cp437ToUtf8(""), "");
}

}  // namespace

// The web page as a file: one self-contained document that runs nothing and
// fetches nothing, 25 rows whatever the wall holds, text escaped for HTML.
#include "wallview/wall_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "portable/cp437.h"
#include "wallview/page_font.h"

namespace {

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

char32_t CodePointOf(std::string_view utf8) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<uint8_t>(utf8[i])); };
  if (utf8.size() == 1) return byte(0);
  if (utf8.size() == 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
  return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

}  // namespace

// The embedded font must draw every glyph a cell can show, or the browser
// falls back to another face for it and that cell's width and height change.
TEST(WallPage, FontHasAGlyphForEveryByteACellShows) {
  std::span<const char32_t> font = PageFontCodePoints();
  ASSERT_TRUE(std::is_sorted(font.begin(), font.end()));
  for (int ch = 1; ch <= 255; ++ch) {
    char32_t cp = CodePointOf(Cp437Glyph(static_cast<unsigned char>(ch), true));
    EXPECT_TRUE(std::binary_search(font.begin(), font.end(), cp)) << "byte " << ch;
  }
  EXPECT_TRUE(PageFontWoffBase64().starts_with("d09GRk"));  // "wOFF", the WOFF signature
}

TEST(WallPage, IsOneFileThatRunsAndFetchesNothing) {
  LinerConfig config = ParseConfig(DefaultConfig());
  LinerWall wall;
  wall.slots[0] = {MakeShortString("<script>alert(1)</script> & \xAF<b>"),
                   MakeShortString("<img src=x onerror=y>")};
  std::string page = WallPageHtml(WallScreen("\x1b[2J<a href=\"http://x\">", config, wall));
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_EQ(Count(page, "<div class=\"row\">"), 25u);
  // Every tag is one of the page's own: nothing from the wall became markup.
  const std::set<std::string> allowed = {"!DOCTYPE", "html", "head", "meta", "title",
                                         "style",    "body", "div",  "span"};
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
    std::size_t start = page[at + 1] == '/' ? at + 2 : at + 1;
    std::size_t end = page.find_first_of(" >", start);
    EXPECT_TRUE(allowed.count(page.substr(start, end - start))) << page.substr(at, 30);
  }
  // The one URL is the page's own embedded font.
  EXPECT_EQ(Count(page, "url("), 1u);
  EXPECT_EQ(Count(page, "url(data:font/woff;base64,"), 1u);
  EXPECT_EQ(page.find("@import"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("&amp;"), std::string::npos);
}

TEST(WallPage, ScreenIsTheBackgroundWithNamesThenLinersOverIt) {
  LinerConfig config = ParseConfig(DefaultConfig());  // liners at 25,12; names at 2,12
  LinerWall wall;
  wall.slots[0] = {MakeShortString("\xAF\xAFHi"), MakeShortString("JaneDoeWithAVeryLongHandle")};
  AnsiGrid screen = WallScreen("\x1b[0;34;40m\xB0\xB0\xB0\r\n\x1a\x1b[2Jignored", config, wall);
  EXPECT_EQ(screen.At(1, 1).ch, 0xB0);  // Ctrl-Z ended the art: the clear never came
  EXPECT_EQ(screen.At(1, 1).fg, 1);
  EXPECT_EQ(screen.At(25, 12).ch, 'H');
  EXPECT_EQ(screen.At(25, 12).fg, 14);  // 12 stepped twice
  EXPECT_EQ(screen.At(2, 12).ch, 'J');
  EXPECT_EQ(screen.At(2, 12).fg, 15);
  EXPECT_EQ(screen.At(3, 12).fg, 7);
  EXPECT_EQ(screen.At(21, 12).ch, 'g');  // the 20th character of the name
  EXPECT_EQ(screen.At(22, 12).ch, ' ');  // cut to maxNameLength
}

TEST(WallPage, Utf8ArtShowsAsTheSameArtInCp437) {
  LinerConfig config = ParseConfig(DefaultConfig());
  LinerWall wall;
  AnsiGrid fromUtf8 = WallScreen("\x1b[0;34;40m\xe2\x96\x91\xe2\x95\x94 caf\xc3\xa9\r\n", config, wall);
  AnsiGrid fromCp437 = WallScreen("\x1b[0;34;40m\xb0\xc9 caf\x82\r\n", config, wall);
  for (int col = 1; col <= 8; ++col) {
    EXPECT_EQ(fromUtf8.At(col, 1).ch, fromCp437.At(col, 1).ch) << col;
    EXPECT_EQ(fromUtf8.At(col, 1).fg, fromCp437.At(col, 1).fg) << col;
  }
  EXPECT_EQ(fromUtf8.At(1, 1).ch, 0xB0);
}

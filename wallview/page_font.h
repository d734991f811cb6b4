// The web page's cell font: GNU Unifont's glyphs for every CP437 byte, cut
// out at build time (wallview/make_page_font.py) so that the page draws like
// the caller's screen on a machine with no DOS font installed.
#pragma once

#include <span>
#include <string_view>

// The WOFF font as base64, ready for a data: URL in the page's style sheet.
std::string_view PageFontWoffBase64();

// The Unicode code points the font has a glyph for, in ascending order.
std::span<const char32_t> PageFontCodePoints();

// Code page 437 as Unicode, for the sysop's UTF-8 terminal. The table holds
// the PC's character set; control bytes stay bytes unless the editor's screen
// asks for the glyphs the PC showed for them in its text cells.
#include "portable/cp437.h"

#include <array>
#include <cstdint>

namespace {

// Unicode of CP437 bytes 128-255.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128-135
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136-143
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144-151
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152-159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160-167
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224-231
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232-239
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248-255
};

// Unicode of the glyphs the PC showed for bytes 0-31 in a text cell (0 is blank).
constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
};

constexpr char32_t kHouse = 0x2302;  // byte 127

struct Utf8Char {
  std::array<char, 4> bytes{};
  uint8_t length = 0;
};

constexpr Utf8Char EncodeUtf8(char32_t cp) {
  Utf8Char u;
  auto put = [&u](unsigned v) { u.bytes[u.length++] = static_cast<char>(v); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
  return u;
}

constexpr char32_t GlyphCodePoint(unsigned c) {
  if (c < 32) return kControlGlyphs[c];
  if (c == 127) return kHouse;
  if (c < 128) return c;
  return kHighHalf[c - 128];
}

constexpr std::array<Utf8Char, 256> MakeGlyphTable() {
  std::array<Utf8Char, 256> table{};
  for (unsigned c = 0; c < 256; ++c) table[c] = EncodeUtf8(GlyphCodePoint(c));
  return table;
}

constexpr std::array<Utf8Char, 256> kGlyphs = MakeGlyphTable();

constexpr std::array<char, 256> MakeByteTable() {
  std::array<char, 256> bytes{};
  for (unsigned c = 0; c < 256; ++c) bytes[c] = static_cast<char>(c);
  return bytes;
}

constexpr std::array<char, 256> kBytes = MakeByteTable();

bool IsControl(unsigned char c) {
  return c < 32 || c == 127;
}

}  // namespace

std::string_view Cp437Glyph(unsigned char c, bool glyphsForControls) {
  if (IsControl(c) && !glyphsForControls) return std::string_view(&kBytes[c], 1);
  const Utf8Char& u = kGlyphs[c];
  return std::string_view(u.bytes.data(), u.length);
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string utf8;
  utf8.reserve(cp437.size() * 3);
  for (char c : cp437) utf8 += Cp437Glyph(static_cast<unsigned char>(c), false);
  return utf8;
}

int Cp437FromUnicode(char32_t codePoint) {
  if (codePoint < 128) return static_cast<int>(codePoint);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == codePoint) return static_cast<int>(128 + i);
  }
  return -1;
}

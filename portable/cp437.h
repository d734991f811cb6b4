// Code page 437 shown on a UTF-8 terminal. Control bytes (0-31, 127) pass
// unchanged so escape sequences, CR, LF and BEL keep working.
#pragma once

#include <string>
#include <string_view>

// The UTF-8 form of every byte of `cp437`.
std::string Cp437ToUtf8(std::string_view cp437);

// The UTF-8 bytes of one CP437 character (graphics included, for the editor's
// screen, where 0-31 are glyphs too when `glyphsForControls` is set).
std::string_view Cp437Glyph(unsigned char c, bool glyphsForControls);

// The CP437 byte that shows Unicode `codePoint`, or -1 when the PC's character
// set has none. ASCII is itself; 0-31 and 127 map to themselves too.
int Cp437FromUnicode(char32_t codePoint);

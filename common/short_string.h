// Length-prefixed strings of at most 255 bytes: the form every name, liner and
// setting takes in the door's files and records. Reading one from a record
// never trusts its length byte beyond the bytes the record really holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::size_t kShortStringMax = 255;
// Bytes a short string occupies inside a fixed record: the length byte and 255 characters.
inline constexpr std::size_t kShortStringField = 256;

struct ShortString {
  std::string text;  // never longer than kShortStringMax
};

// Keeps the first 255 bytes of `text`.
ShortString MakeShortString(std::string_view text);

// Appends as much of `more` as fits in 255 bytes; the rest is dropped.
void AppendShort(ShortString& s, std::string_view more);

// Decodes a short string that starts at `field[0]`. `field` is what is left of
// the record from there, so a length byte that claims more than that is cut to it.
ShortString ReadShortField(std::span<const uint8_t> field);

// Stores `s` as length byte and characters at `field[0]`; bytes after the text
// keep whatever they held. `field` must hold at least s.text.size() + 1 bytes.
void WriteShortField(std::span<uint8_t> field, const ShortString& s);

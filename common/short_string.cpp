// Short strings: truncating construction and the record encoding.
#include "common/short_string.h"

#include <algorithm>
#include <cstring>

ShortString MakeShortString(std::string_view text) {
  return ShortString{std::string(text.substr(0, kShortStringMax))};
}

void AppendShort(ShortString& s, std::string_view more) {
  std::size_t room = kShortStringMax - s.text.size();
  s.text.append(more.substr(0, room));
}

ShortString ReadShortField(std::span<const uint8_t> field) {
  if (field.empty()) return {};
  std::size_t length = std::min<std::size_t>(field[0], field.size() - 1);
  return ShortString{std::string(reinterpret_cast<const char*>(field.data()) + 1, length)};
}

void WriteShortField(std::span<uint8_t> field, const ShortString& s) {
  field[0] = static_cast<uint8_t>(s.text.size());
  std::memcpy(field.data() + 1, s.text.data(), s.text.size());
}

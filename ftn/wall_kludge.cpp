// Our kludge's text, written and read. Reading is strict: one broken field
// makes the whole line unreadable, so nothing half-understood is acted on.
#include "ftn/wall_kludge.h"

namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

bool NeedsEscape(unsigned char c) {
  return c <= 0x20 || c == '%' || c == '=' || c >= 0x7F;
}

std::string Encode(std::string_view value) {
  std::string out;
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    if (!NeedsEscape(c)) {
      out += ch;
      continue;
    }
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
  }
  return out;
}

int HexValue(char c) {
  std::size_t at = kHex.find(c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::optional<std::string> Decode(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out += value[i];
      continue;
    }
    int high = i + 1 < value.size() ? HexValue(value[i + 1]) : -1;
    int low = i + 2 < value.size() ? HexValue(value[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

}  // namespace

std::string WallKludgeText(const WallKludge& kludge) {
  std::string text = std::string(kWallKludgeName) + " " + kludge.kind;
  for (const auto& [key, value] : kludge.fields) text += " " + key + "=" + Encode(value);
  return text;
}

std::optional<WallKludge> ParseWallKludge(std::string_view line) {
  if (!line.starts_with(kWallKludgeName)) return std::nullopt;
  line.remove_prefix(kWallKludgeName.size());
  WallKludge kludge;
  std::vector<std::string_view> words;
  while (!line.empty()) {
    std::size_t space = line.find(' ');
    std::string_view word = line.substr(0, space);
    if (!word.empty()) words.push_back(word);
    line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
  }
  if (words.empty()) return std::nullopt;
  kludge.kind = std::string(words[0]);
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::size_t equals = words[i].find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    std::optional<std::string> value = Decode(words[i].substr(equals + 1));
    if (!value) return std::nullopt;
    kludge.fields.emplace_back(std::string(words[i].substr(0, equals)), std::move(*value));
  }
  return kludge;
}

std::optional<std::string> KludgeField(const WallKludge& kludge, std::string_view key) {
  for (const auto& [name, value] : kludge.fields) {
    if (name == key) return value;
  }
  return std::nullopt;
}

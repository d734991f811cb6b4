// Address text is parsed strictly: every part a decimal number that fits 16
// bits, so a forged or broken address never matches a real one by accident.
#include "ftn/ftn_address.h"

namespace {

// Reads digits at text[at...] up to a byte not a digit; false when there are
// none or the number is too large.
bool ReadNumber(std::string_view text, std::size_t& at, uint16_t& value) {
  uint32_t number = 0;
  std::size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    number = number * 10 + static_cast<uint32_t>(text[at] - '0');
    if (number > 0xFFFF || at - start >= 5) return false;
    ++at;
  }
  value = static_cast<uint16_t>(number);
  return at > start;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<FtnAddress> ParseFtnAddress(std::string_view text) {
  std::size_t domain = text.find('@');
  if (domain != std::string_view::npos) text = text.substr(0, domain);
  FtnAddress address;
  std::size_t at = 0;
  if (!ReadNumber(text, at, address.zone) || !Expect(text, at, ':')) return std::nullopt;
  if (!ReadNumber(text, at, address.net) || !Expect(text, at, '/')) return std::nullopt;
  if (!ReadNumber(text, at, address.node)) return std::nullopt;
  if (at < text.size() && (!Expect(text, at, '.') || !ReadNumber(text, at, address.point))) {
    return std::nullopt;
  }
  if (at != text.size() || address.zone == 0) return std::nullopt;
  return address;
}

std::string FtnAddressText(const FtnAddress& address) {
  // Appended piece by piece: MinGW's g++ warns (-Wrestrict, wrongly) on
  // "." + std::to_string(...).
  std::string text = std::to_string(address.zone);
  text += ':';
  text += std::to_string(address.net);
  text += '/';
  text += std::to_string(address.node);
  if (address.point != 0) {
    text += '.';
    text += std::to_string(address.point);
  }
  return text;
}

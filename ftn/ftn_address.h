// FTN addresses ("zone:net/node.point", a "@domain" after it ignored): read
// from configuration and kludge text, and written back in their short form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct FtnAddress {
  uint16_t zone = 0;
  uint16_t net = 0;
  uint16_t node = 0;
  uint16_t point = 0;
  bool operator==(const FtnAddress&) const = default;
};

// "99:1/101", "2:5020/960.4", "1:2/3@fidonet"; nothing for anything else
// (a missing zone, a number past 65535, stray characters).
std::optional<FtnAddress> ParseFtnAddress(std::string_view text);

// "99:1/101", with ".point" only when the point is not 0.
std::string FtnAddressText(const FtnAddress& address);

// Feeding a byte-stream decoder the same input in every way it may arrive:
// whole, cut in two at every position, and one byte at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Each way of cutting `input`, as the pieces to feed in order.
inline std::vector<std::vector<std::string_view>> EverySplit(std::string_view input) {
  std::vector<std::vector<std::string_view>> splits;
  for (std::size_t cut = 0; cut <= input.size(); ++cut) {
    splits.push_back({input.substr(0, cut), input.substr(cut)});
  }
  std::vector<std::string_view> bytes;
  for (std::size_t i = 0; i < input.size(); ++i) bytes.push_back(input.substr(i, 1));
  splits.push_back(bytes);
  return splits;
}

// A printable form of bytes for failure messages.
inline std::string Visible(std::string_view bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b < 127) {
      shown.push_back(c);
    } else {
      shown += "\\x";
      shown.push_back(kHex[b >> 4]);
      shown.push_back(kHex[b & 15]);
    }
  }
  return shown;
}

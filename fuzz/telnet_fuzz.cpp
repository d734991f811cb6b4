// The telnet decoder fed any byte stream cut anywhere: the cuts change
// nothing, and data escaped for sending decodes back to itself.
#include <string>

#include "fuzz/fuzz_input.h"
#include "portable/telnet.h"

namespace {

std::string DecodeInChunks(std::string_view stream, const std::string& cuts) {
  TelnetDecoder decoder;
  std::string out;
  std::size_t at = 0;
  for (unsigned char cut : cuts) {
    std::size_t length = std::min<std::size_t>(cut % 32, stream.size() - at);
    TelnetDecode(decoder, stream.substr(at, length), out);
    at += length;
  }
  TelnetDecode(decoder, stream.substr(at), out);
  return out;
}

// What the far end meant by `data` sent escaped: every byte, except that an
// LF or NUL right after a CR is the CR's own line end.
std::string MeantByEscaped(std::string_view data) {
  std::string meant;
  for (std::size_t i = 0; i < data.size(); ++i) {
    bool lineEnd = i > 0 && data[i - 1] == '\r' && (data[i] == '\n' || data[i] == '\0');
    if (!lineEnd) meant.push_back(data[i]);
  }
  return meant;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::string cuts = TakeBytes(in, TakeByte(in) % 32);
  std::string stream = TakeRest(in);
  TelnetDecoder whole;
  std::string expected;
  TelnetDecode(whole, stream, expected);
  Require(expected.size() <= stream.size(), "decoding never adds bytes");
  Require(DecodeInChunks(stream, cuts) == expected, "cuts change nothing");

  TelnetDecoder fresh;
  std::string decoded;
  TelnetDecode(fresh, TelnetEscape(stream), decoded);
  Require(decoded == MeantByEscaped(stream), "escaped data decodes back");
  return 0;
}

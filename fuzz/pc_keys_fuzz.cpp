// Terminal keys fed any byte stream cut anywhere, as the sysop's keyboard reads
// them (Escape and a key as Alt) or the caller's line (the Escape dropped): the
// cuts change nothing and an unfinished sequence never grows without bound.
#include <string>

#include "fuzz/fuzz_input.h"
#include "portable/pc_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::uint8_t head = TakeByte(in);
  bool unicode = (head & 32) != 0;
  bool cp437Too = (head & 128) != 0;
  EscapeThenByte escape = (head & 64) ? EscapeThenByte::kDropEscape : EscapeThenByte::kAltChord;
  std::string cuts = TakeBytes(in, head % 32);
  std::string stream = TakeRest(in);

  PcKeyDecoder whole;
  whole.unicodeToCp437 = unicode;
  whole.cp437WhenNotUtf8 = cp437Too;
  whole.escapeThenByte = escape;
  std::string expected;
  PcKeyDecode(whole, stream, expected);
  PcKeyFlush(whole, expected);

  PcKeyDecoder pieces;
  pieces.unicodeToCp437 = unicode;
  pieces.cp437WhenNotUtf8 = cp437Too;
  pieces.escapeThenByte = escape;
  std::string out;
  std::size_t at = 0;
  for (unsigned char cut : cuts) {
    std::size_t length = std::min<std::size_t>(cut % 32, stream.size() - at);
    PcKeyDecode(pieces, std::string_view(stream).substr(at, length), out);
    Require(pieces.partial.size() <= 16, "unfinished sequence stays short");
    Require(pieces.utf8.size() < 4, "unfinished character stays short");
    at += length;
  }
  PcKeyDecode(pieces, std::string_view(stream).substr(at), out);
  PcKeyFlush(pieces, out);
  Require(out == expected, "cuts change nothing");
  Require(!PcKeyPending(pieces), "nothing pends after a flush");
  return 0;
}

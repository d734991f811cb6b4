// The caller's key decoder fed any byte stream, in CP437, UTF-8 or either:
// its state stays small, no byte gives more than one key (on a line of either
// character set, more only for the bytes held before it), and on a CP437 line
// every key is a byte the caller sent or one the decoding itself stands for.
#include <string>

#include "door/console/remote_keys.h"
#include "fuzz/fuzz_input.h"

namespace {

// Keys that need not appear in the input: the cursor codes, Backspace for DEL,
// and what a flush gives (Escape, "[" or "O" after it, a lone 0).
bool MadeByDecoding(char key) {
  for (char made : {'\xC8', '\xC9', '\b', '\x1b', '[', 'O', '\0'}) {
    if (key == made) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  const LineCharset charsets[] = {LineCharset::kCp437, LineCharset::kUtf8, LineCharset::kAuto};
  LineCharset charset = charsets[TakeByte(in) % 3];
  std::string stream = TakeRest(in);
  RemoteKeyDecoder decoder = NewRemoteKeyDecoder(charset);
  std::string keys;
  for (char c : stream) {
    std::size_t before = keys.size();
    std::size_t held = decoder.terminal.utf8.size();
    RemoteKeysDecode(decoder, std::string_view(&c, 1), keys);
    Require(keys.size() <= before + 1 + held, "at most one key a byte, and the bytes held");
    Require(decoder.terminal.partial.size() <= 16, "unfinished sequence stays short");
    Require(decoder.terminal.utf8.size() < 4, "unfinished character stays short");
  }
  if (auto key = RemoteKeyFlush(decoder)) keys.push_back(static_cast<char>(*key));
  Require(!RemoteKeyPending(decoder), "nothing pends after a flush");
  if (charset == LineCharset::kCp437) {
    for (char key : keys)
      Require(MadeByDecoding(key) || stream.find(key) != std::string::npos, "no key from nowhere");
  }
  return 0;
}

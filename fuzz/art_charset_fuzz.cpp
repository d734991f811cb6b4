// LINESCRN.ANS as any bytes, checked and converted from UTF-8 in chunks cut
// anywhere: the cuts change nothing, a verdict known early is the final one,
// the CP437 form is never longer than the file, and whatever follows the
// art's end (a SAUCE record) passes unchanged.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "wallview/art_charset.h"

namespace {

struct Result {
  bool utf8 = false;
  uint64_t artEnd = 0;
  std::string cp437;
  bool knownEarly = false;  // ArtCharsetKnown said so before the last piece
  bool utf8Early = false;   // the verdict then
  uint64_t artEndEarly = 0;
};

Result CheckAndConvert(std::string_view file, const std::string& cuts) {
  std::vector<std::string_view> pieces;
  std::size_t at = 0;
  for (unsigned char cut : cuts) {
    std::size_t length = std::min<std::size_t>(cut, file.size() - at);
    pieces.push_back(file.substr(at, length));
    at += length;
  }
  pieces.push_back(file.substr(at));
  ArtCharsetCheck check;
  Result result;
  for (std::string_view piece : pieces) {
    CheckArtChunk(check, piece);
    if (result.knownEarly || !ArtCharsetKnown(check)) continue;
    result.knownEarly = true;
    result.utf8Early = IsUtf8Art(check);
    result.artEndEarly = ArtEnd(check);
  }
  result.utf8 = IsUtf8Art(check);
  result.artEnd = ArtEnd(check);
  ArtToCp437 converter;
  converter.artEnd = result.artEnd;
  for (std::string_view piece : pieces) result.cp437 += ConvertArtChunk(converter, piece);
  result.cp437 += FinishArt(converter);
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::string cuts = TakeBytes(in, TakeByte(in) % 16);
  std::string file = TakeRest(in);
  Result whole = CheckAndConvert(file, "");
  Result cut = CheckAndConvert(file, cuts);
  Require(cut.utf8 == whole.utf8 && cut.artEnd == whole.artEnd, "cuts change the verdict");
  Require(cut.cp437 == whole.cp437, "cuts change the conversion");
  Require(!cut.knownEarly || cut.utf8Early == whole.utf8, "known early, the verdict changed");
  Require(!cut.knownEarly || !whole.utf8 || cut.artEndEarly == whole.artEnd,
          "known early, the art's end moved");
  Require(whole.artEnd <= file.size(), "the art ends inside the file");
  Require(whole.cp437.size() <= file.size(), "never longer than the file");
  std::size_t rest = file.size() - whole.artEnd;
  Require(whole.cp437.size() >= rest &&
              whole.cp437.compare(whole.cp437.size() - rest, rest, file, whole.artEnd, rest) == 0,
          "what follows the art passes unchanged");
  return 0;
}

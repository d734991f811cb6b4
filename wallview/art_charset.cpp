// Recognising UTF-8 art and turning it into CP437: a strict UTF-8 reader (no
// overlong forms, no surrogates, nothing above U+10FFFF) shared by both.
#include "wallview/art_charset.h"

#include "portable/cp437.h"

namespace {

constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kSauceSize = 128;
constexpr std::string_view kSauceId = "SAUCE00";
constexpr std::size_t kCommentsAt = 104;  // SAUCE byte: number of 64-byte comment lines
constexpr std::size_t kCommentLine = 64;
constexpr std::size_t kCommentId = 5;     // "COMNT" before the comment lines
// The most a SAUCE record and its comments take at the end of a file.
constexpr uint64_t kLongestSauce = kSauceSize + kCommentId + 255 * kCommentLine;
constexpr char32_t kFirstBox = 0x2500;
constexpr char32_t kLastBox = 0x25FF;

enum class Step { kMore, kDone, kBroken };

// A lead byte: how many continuation bytes follow and the least code point.
bool StartCharacter(Utf8Reading& reading, unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) reading = {static_cast<char32_t>(byte & 0x1F), 1, 0x80, 0};
  else if (byte >= 0xE0 && byte <= 0xEF) reading = {static_cast<char32_t>(byte & 0x0F), 2, 0x800, 0};
  else if (byte >= 0xF0 && byte <= 0xF4) reading = {static_cast<char32_t>(byte & 0x07), 3, 0x10000, 0};
  else return false;
  return true;
}

// Reads a byte of a character begun with byte >= 0x80 (at `reading.start`),
// or starts one. kDone leaves the whole code point in `reading.codePoint`.
Step ReadByte(Utf8Reading& reading, unsigned char byte, uint64_t at) {
  if (reading.left == 0) {
    if (!StartCharacter(reading, byte)) return Step::kBroken;
    reading.start = at;
    return Step::kMore;
  }
  if ((byte & 0xC0) != 0x80) return Step::kBroken;
  reading.codePoint = (reading.codePoint << 6) | (byte & 0x3F);
  if (--reading.left > 0) return Step::kMore;
  char32_t cp = reading.codePoint;
  bool valid = cp >= reading.minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
  return valid ? Step::kDone : Step::kBroken;
}

void MarkInvalid(ArtCharsetCheck& check, uint64_t at) {
  if (check.firstInvalid == kNoPosition) check.firstInvalid = at;
}

void CheckByte(ArtCharsetCheck& check, unsigned char byte, uint64_t at) {
  Utf8Reading& reading = check.reading;
  if (reading.left == 0 && byte < 0x80) {
    if (byte == kCtrlZ && check.ctrlZ == kNoPosition) check.ctrlZ = at;
    return;
  }
  uint64_t start = reading.left == 0 ? at : reading.start;
  Step step = ReadByte(reading, byte, at);
  if (step == Step::kBroken) {
    MarkInvalid(check, start);
    bool cutOff = reading.left > 0;  // a character cut off: this byte counts on its own
    reading = Utf8Reading{};
    if (cutOff) CheckByte(check, byte, at);
    return;
  }
  if (step == Step::kDone && reading.codePoint >= kFirstBox && reading.codePoint <= kLastBox &&
      check.firstBox == kNoPosition) {
    check.firstBox = reading.start;
  }
}

// The start of a SAUCE record at the very end of the file, with its comments.
uint64_t SauceStart(const ArtCharsetCheck& check) {
  if (check.tail.size() < kSauceSize) return kNoPosition;
  std::string_view sauce = std::string_view(check.tail).substr(check.tail.size() - kSauceSize);
  if (!sauce.starts_with(kSauceId)) return kNoPosition;
  uint64_t start = check.length - kSauceSize;
  auto comments = static_cast<unsigned char>(sauce[kCommentsAt]);
  uint64_t block = comments == 0 ? 0 : kCommentId + comments * kCommentLine;
  return block <= start ? start - block : start;
}

void PutCp437(std::string& out, char32_t codePoint) {
  int byte = Cp437FromUnicode(codePoint);
  // Control code points only ever come from single bytes: they stay themselves.
  out.push_back(byte >= 0 ? static_cast<char>(byte) : '?');
}

void ConvertByte(ArtToCp437& converter, unsigned char byte, uint64_t at, std::string& out) {
  Utf8Reading& reading = converter.reading;
  if (at >= converter.artEnd || (reading.left == 0 && byte < 0x80)) {
    if (reading.left > 0) out.push_back('?');  // a character cut off at the art's end
    reading = Utf8Reading{};
    out.push_back(static_cast<char>(byte));
    return;
  }
  Step step = ReadByte(reading, byte, at);
  if (step == Step::kMore) return;
  bool cutOff = step == Step::kBroken && reading.left > 0;
  if (step == Step::kDone) PutCp437(out, reading.codePoint);
  else out.push_back('?');
  reading = Utf8Reading{};
  if (cutOff) ConvertByte(converter, byte, at, out);  // the byte that broke it counts on its own
}

}  // namespace

void CheckArtChunk(ArtCharsetCheck& check, std::string_view chunk) {
  for (char c : chunk) CheckByte(check, static_cast<unsigned char>(c), check.length++);
  check.tail.append(chunk);
  if (check.tail.size() > kSauceSize) check.tail.erase(0, check.tail.size() - kSauceSize);
}

uint64_t ArtEnd(const ArtCharsetCheck& check) {
  if (check.ctrlZ != kNoPosition) return check.ctrlZ;
  uint64_t sauce = SauceStart(check);
  return sauce != kNoPosition ? sauce : check.length;
}

bool IsUtf8Art(const ArtCharsetCheck& check) {
  uint64_t end = ArtEnd(check);
  uint64_t firstInvalid = check.firstInvalid;
  // A character the file ends inside is broken too.
  if (check.reading.left > 0 && check.reading.start < firstInvalid) firstInvalid = check.reading.start;
  return check.firstBox < end && (firstInvalid == kNoPosition || firstInvalid >= end);
}

bool ArtCharsetKnown(const ArtCharsetCheck& check) {
  if (check.ctrlZ != kNoPosition) return true;
  return check.firstInvalid != kNoPosition && check.length > kLongestSauce &&
         check.firstInvalid < check.length - kLongestSauce;
}

std::string ConvertArtChunk(ArtToCp437& converter, std::string_view chunk) {
  std::string out;
  out.reserve(chunk.size());
  for (char c : chunk) ConvertByte(converter, static_cast<unsigned char>(c), converter.at++, out);
  return out;
}

std::string FinishArt(ArtToCp437& converter) {
  bool pending = converter.reading.left > 0;
  converter.reading = Utf8Reading{};
  return pending ? "?" : "";
}

std::string ArtAsCp437(std::string_view file) {
  ArtCharsetCheck check;
  CheckArtChunk(check, file);
  if (!IsUtf8Art(check)) return std::string(file);
  ArtToCp437 converter;
  converter.artEnd = ArtEnd(check);
  return ConvertArtChunk(converter, file) + FinishArt(converter);
}

// The ustar layout: a 512-byte header per member (name, octal mode, size and
// time, a checksum over the header), the member's bytes padded to 512, and
// two zero blocks at the end.
#include "vltwall/backup_archive.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kBlock = 512;
constexpr std::size_t kNameField = 100;
constexpr std::size_t kModeAt = 100, kUidAt = 108, kGidAt = 116, kSizeAt = 124, kTimeAt = 136;
constexpr std::size_t kSumAt = 148, kTypeAt = 156, kMagicAt = 257, kVersionAt = 263;
constexpr std::size_t kPrefixAt = 345;
constexpr std::size_t kSizeField = 12, kSumField = 8;

using Header = std::array<char, kBlock>;

// `value` as `width - 1` octal digits and a NUL, as ustar's numbers are kept.
void PutOctal(Header& header, std::size_t at, std::size_t width, std::uint64_t value) {
  for (std::size_t i = width - 1; i-- > 0;) {
    header[at + i] = static_cast<char>('0' + (value & 7));
    value >>= 3;
  }
  header[at + width - 1] = '\0';
}

void PutText(Header& header, std::size_t at, std::string_view text) {
  std::copy(text.begin(), text.end(), header.begin() + static_cast<std::ptrdiff_t>(at));
}

// The sum of the header's bytes, unsigned, with the checksum field as spaces.
std::uint64_t HeaderSum(const char* header) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    bool inSumField = i >= kSumAt && i < kSumAt + kSumField;
    sum += inSumField ? ' ' : static_cast<unsigned char>(header[i]);
  }
  return sum;
}

Header MemberHeader(const ArchiveMember& member, std::int64_t mtime) {
  Header header{};
  PutText(header, 0, member.name.substr(0, kNameField));
  PutOctal(header, kModeAt, 8, 0644);
  PutOctal(header, kUidAt, 8, 0);
  PutOctal(header, kGidAt, 8, 0);
  PutOctal(header, kSizeAt, kSizeField, member.bytes.size());
  PutOctal(header, kTimeAt, 12, static_cast<std::uint64_t>(std::max<std::int64_t>(mtime, 0)));
  header[kTypeAt] = '0';
  PutText(header, kMagicAt, std::string_view("ustar\0", 6));
  PutText(header, kVersionAt, "00");
  PutOctal(header, kSumAt, 7, HeaderSum(header.data()));
  header[kSumAt + 7] = ' ';
  return header;
}

// An octal field: digits, optionally led by spaces and ended by a NUL or a
// space. false for anything else or a value past 2^63.
bool ReadOctal(std::string_view field, std::uint64_t* value) {
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  std::uint64_t n = 0;
  std::size_t digits = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '7'; ++i, ++digits) {
    if (n >> 60) return false;
    n = n * 8 + static_cast<std::uint64_t>(field[i] - '0');
  }
  if (digits == 0) return false;
  for (; i < field.size(); ++i)
    if (field[i] != '\0' && field[i] != ' ') return false;
  *value = n;
  return true;
}

// A NUL-ended text field (the whole field when it has no NUL).
std::string_view FieldText(std::string_view header, std::size_t at, std::size_t width) {
  std::string_view field = header.substr(at, width);
  return field.substr(0, std::min(field.find('\0'), field.size()));
}

bool IsZeroBlock(std::string_view block) {
  return std::all_of(block.begin(), block.end(), [](char c) { return c == '\0'; });
}

std::string PaddingFor(std::size_t size) {
  return std::string((kBlock - size % kBlock) % kBlock, '\0');
}

// Reads the member whose header is at `at`; the problem, or "" and the member.
std::string ReadMember(std::string_view bytes, std::size_t* at, ArchiveMember* member) {
  std::string_view header = bytes.substr(*at, kBlock);
  std::string where = "the entry at byte " + std::to_string(*at);
  std::uint64_t sum = 0;
  if (!ReadOctal(header.substr(kSumAt, kSumField), &sum) || sum != HeaderSum(header.data()))
    return where + " is no tar header (its checksum does not match)";
  if (header.substr(kMagicAt, 5) != "ustar") return where + " is no ustar header";
  char type = header[kTypeAt];
  std::string name(FieldText(header, 0, kNameField));
  if (type != '0' && type != '\0') return "\"" + name + "\" is no plain file";
  if (!FieldText(header, kPrefixAt, 155).empty() || name.empty() ||
      name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
    return "\"" + name + "\" is no plain file name";
  std::uint64_t size = 0;
  if (!ReadOctal(header.substr(kSizeAt, kSizeField), &size)) return where + " has no size";
  std::size_t start = *at + kBlock;
  if (size > bytes.size() - start) return "\"" + name + "\" is cut short";
  member->name = name;
  member->bytes = std::string(bytes.substr(start, size));
  std::size_t padded = static_cast<std::size_t>(size) + PaddingFor(size).size();
  *at = start + std::min<std::size_t>(padded, bytes.size() - start);
  return "";
}

}  // namespace

std::string BuildArchive(const std::vector<ArchiveMember>& members, std::int64_t mtime) {
  std::string out;
  for (const ArchiveMember& member : members) {
    Header header = MemberHeader(member, mtime);
    out.append(header.data(), header.size());
    out += member.bytes;
    out += PaddingFor(member.bytes.size());
  }
  out.append(2 * kBlock, '\0');
  return out;
}

ArchiveRead ReadArchive(std::string_view bytes) {
  ArchiveRead read;
  std::size_t at = 0;
  while (true) {
    if (bytes.size() - at < kBlock) {
      read.problem = "the archive is cut short (no end blocks)";
      break;
    }
    if (IsZeroBlock(bytes.substr(at, kBlock))) break;
    ArchiveMember member;
    read.problem = ReadMember(bytes, &at, &member);
    if (!read.problem.empty()) break;
    read.members.push_back(std::move(member));
  }
  if (!read.problem.empty()) read.members.clear();
  return read;
}

// Reading a JAM base through its index. Every offset and length from the
// files is checked against the bytes there before it is used, so a base cut at
// any length or with a damaged header costs its messages, never a read past
// an end; the messages that are whole are read all the same.
#include "ftn/jam_base.h"

#include <string_view>

#include "ftn/le_bytes.h"

namespace {

constexpr std::string_view kSignature{"JAM\0", 4};
constexpr uint32_t kNoHeader = 0xFFFFFFFFu;

bool HasSignature(std::span<const uint8_t> bytes, std::size_t at) {
  return bytes.size() >= at + 4 &&
         std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == kSignature;
}

std::string Problem(uint32_t number, const std::string& what) {
  return "message " + std::to_string(number) + ": " + what;
}

bool ReadSubfields(std::span<const uint8_t> area, JamMessage& message) {
  for (std::size_t at = 0; at < area.size();) {
    if (area.size() - at < 8) return false;
    uint16_t id = ReadU16LE(area, at);
    uint32_t length = ReadU32LE(area, at + 4);
    at += 8;
    if (length > area.size() - at) return false;
    message.subfields.push_back(
        JamSubfield{id, std::string(reinterpret_cast<const char*>(area.data() + at), length)});
    at += length;
  }
  return true;
}

// The message whose header is at `offset`; false with *problem when it
// cannot be read.
bool ReadMessage(const JamFiles& files, uint32_t number, std::size_t offset, JamMessage& message,
                 std::string* problem) {
  std::span<const uint8_t> jhr = files.headers;
  if (offset < kJamBaseHeaderSize || offset > jhr.size() ||
      jhr.size() - offset < kJamMessageHeaderSize || !HasSignature(jhr, offset)) {
    *problem = Problem(number, "no header at byte " + std::to_string(offset) + " of the .jhr");
    return false;
  }
  uint32_t subfieldBytes = ReadU32LE(jhr, offset + 8);
  std::size_t subfieldsAt = offset + kJamMessageHeaderSize;
  if (subfieldBytes > jhr.size() - subfieldsAt) {
    *problem = Problem(number, "its subfields run past the end of the .jhr");
    return false;
  }
  message.number = number;
  message.dateWritten = ReadU32LE(jhr, offset + 36);
  message.dateProcessed = ReadU32LE(jhr, offset + 44);
  message.attribute = ReadU32LE(jhr, offset + 52);
  if (!ReadSubfields(jhr.subspan(subfieldsAt, subfieldBytes), message)) {
    *problem = Problem(number, "a subfield is cut short");
    return false;
  }
  uint32_t textAt = ReadU32LE(jhr, offset + 60);
  uint32_t textLength = ReadU32LE(jhr, offset + 64);
  std::span<const uint8_t> jdt = files.texts;
  if (textAt > jdt.size() || textLength > jdt.size() - textAt) {
    *problem = Problem(number, "its text runs past the end of the .jdt");
    return false;
  }
  message.text.assign(reinterpret_cast<const char*>(jdt.data() + textAt), textLength);
  return true;
}

}  // namespace

JamRead ReadJamBase(const JamFiles& files) {
  JamRead read;
  if (files.headers.size() < kJamBaseHeaderSize || !HasSignature(files.headers, 0)) {
    read.problems.push_back("the .jhr has no JAM base header");
    return read;
  }
  read.baseNumber = ReadU32LE(files.headers, 20);
  std::size_t entries = files.index.size() / kJamIndexEntrySize;
  if (files.index.size() % kJamIndexEntrySize != 0) {
    read.problems.push_back("the .jdx ends in a cut-off entry");
  }
  for (std::size_t i = 0; i < entries; ++i) {
    uint32_t number = read.baseNumber + static_cast<uint32_t>(i);
    uint32_t offset = ReadU32LE(files.index, i * kJamIndexEntrySize + 4);
    if (offset == kNoHeader) continue;
    JamMessage message;
    std::string problem;
    if (!ReadMessage(files, number, offset, message, &problem)) {
      read.problems.push_back(problem);
      continue;
    }
    if ((message.attribute & kJamDeleted) == 0) read.messages.push_back(std::move(message));
  }
  return read;
}

std::string JamSubfieldText(const JamMessage& message, uint16_t id) {
  for (const JamSubfield& field : message.subfields) {
    if (field.id == id) return field.data;
  }
  return {};
}

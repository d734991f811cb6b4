// A JAM message base, as tossers (crashmail, husky's hpt, Mystic) write one
// echo's messages: read from the bytes of its files, never written. All
// fields little-endian; times are seconds since 1970.
//
// NAME.jhr, the headers: a 1024-byte base header, then one header per
// message, each followed by its subfields:
//   OFFSET SIZE  MEANING (base header)
//    0      4    signature "JAM" and NUL
//    4      4    date created          8  4  modification counter
//   12      4    active messages      16  4  password CRC
//   20      4    base message number (the number of the first index entry)
//   24   1000    reserved
//   OFFSET SIZE  MEANING (message header, 76 bytes)
//    0      4    signature "JAM" and NUL
//    4      2    revision (1)          6  2  reserved
//    8      4    subfield bytes that follow this header
//   12      4    times read           16  4  MSGID CRC     20  4  REPLY CRC
//   24      4    reply to             28  4  first reply   32  4  next reply
//   36      4    date written         40  4  date received 44  4  date processed
//   48      4    message number       52  4  attribute     56  4  attribute 2
//   60      4    text offset in .jdt  64  4  text length
//   68      4    password CRC         72  4  cost
//   subfield: 2 id, 2 id (high, 0), 4 length, then that many bytes. Ids:
//   0 origin address, 1 destination address, 2 sender name, 3 receiver name,
//   4 MSGID, 5 REPLY, 6 subject, 7 PID, 2000 other kludge, 2001 SEEN-BY,
//   2002 PATH, 2004 TZUTC.
// NAME.jdt, the texts: each message's text at its offset, lines ending in CR.
// NAME.jdx, the index: 8 bytes per message number from the base number on:
//   4 CRC of the receiver's name, 4 header offset in .jhr (0xFFFFFFFF: none).
// NAME.jlr, last-read records of 16 bytes (user CRC, user id, last read,
//   highest read): the readers' business, left alone here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::size_t kJamBaseHeaderSize = 1024;
inline constexpr std::size_t kJamMessageHeaderSize = 76;
inline constexpr std::size_t kJamIndexEntrySize = 8;
inline constexpr uint32_t kJamDeleted = 0x80000000u;

enum JamSubfieldId : uint16_t {
  kJamOriginAddress = 0,
  kJamSenderName = 2,
  kJamMsgid = 4,
  kJamKludge = 2000,
};

struct JamSubfield {
  uint16_t id = 0;
  std::string data;
};

struct JamMessage {
  uint32_t number = 0;
  uint32_t attribute = 0;
  uint32_t dateWritten = 0;
  uint32_t dateProcessed = 0;
  std::vector<JamSubfield> subfields;
  std::string text;
};

struct JamFiles {
  std::span<const uint8_t> headers;  // .jhr
  std::span<const uint8_t> texts;    // .jdt
  std::span<const uint8_t> index;    // .jdx
};

struct JamRead {
  uint32_t baseNumber = 0;
  std::vector<JamMessage> messages;   // readable, not deleted, in index order
  std::vector<std::string> problems;  // a broken base header stops all; else one per message
};

JamRead ReadJamBase(const JamFiles& files);

// The first subfield with `id`, or empty.
std::string JamSubfieldText(const JamMessage& message, uint16_t id);

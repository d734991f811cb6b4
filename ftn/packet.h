// FTN packets of type 2+ (FTS-0001 with the capability word): the bytes a
// tosser takes from its inbound, built from a plain record, and read back for
// tests and for checking. All fields little-endian.
//
// Header, 58 bytes:
//   OFFSET SIZE  MEANING
//    0      2    origin node            2  2  destination node
//    4      2    year (four digits)     6  2  month, 0 to 11
//    8      2    day, 1 to 31          10  2  hour    12  2  minute   14  2  second
//   16      2    baud (0)              18  2  packet type, 2
//   20      2    origin net            22  2  destination net
//   24      1    product code, low     25  1  product revision, major
//   26      8    password, NUL-padded
//   34      2    origin zone           36  2  destination zone (the FTS-0001 copies)
//   38      2    auxiliary net (0)     40  2  capability word, byte-swapped (0x0100)
//   42      1    product code, high    43  1  product revision, minor
//   44      2    capability word (0x0001: type 2+)
//   46      2    origin zone           48  2  destination zone
//   50      2    origin point          52  2  destination point
//   54      4    product data
// Then packed messages, each:
//    0      2    message type, 2
//    2      2    origin node            4  2  destination node
//    6      2    origin net             8  2  destination net
//   10      2    attribute             12  2  cost
//   14     20    date "DD Mon YY  HH:MM:SS" and its NUL
//   34      ...  to name (at most 35 bytes and a NUL), from name (35 + NUL),
//                subject (71 + NUL), text (lines ending in CR) and its NUL
// and after the last message two zero bytes.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "ftn/ftn_address.h"

inline constexpr std::size_t kPacketHeaderSize = 58;
inline constexpr std::size_t kPacketNameMax = 35;
inline constexpr std::size_t kPacketSubjectMax = 71;

struct PacketMessage {
  FtnAddress from;
  FtnAddress to;
  uint16_t attribute = 0;
  std::string date;  // the 19-character date field
  std::string toName;
  std::string fromName;
  std::string subject;
  std::string text;  // the body: lines ending in CR, no NUL
};

struct Packet {
  FtnAddress origin;
  FtnAddress destination;
  std::time_t created = 0;  // UTC
  std::string password;     // at most 8 bytes
  std::vector<PacketMessage> messages;
};

// "23 Dec 26  23:45:12": the message date field for a UTC moment.
std::string PacketDateText(std::time_t moment);

// The packet's bytes. Names, subject and password are cut to their fields'
// sizes; NUL bytes in any text are left out, since the format ends texts there.
std::string BuildPacket(const Packet& packet);

struct PacketRead {
  Packet packet;          // what could be read; the messages before a problem
  std::string problem;    // empty when the whole packet was read
};

// Reads a packet's bytes; a packet that is cut short, of another type, or
// with a field that does not end within its size, gives a problem naming the
// offset.
PacketRead ReadPacket(std::span<const uint8_t> bytes);

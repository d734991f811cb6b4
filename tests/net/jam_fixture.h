// JAM bases made byte for byte for the tests, and the part of a tosser that
// files an echomail message from a packet into one: AREA line dropped, MSGID
// and other kludges into subfields, the origin address from the origin line.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ftn/packet.h"

struct JamFixtureMessage {
  std::vector<std::pair<uint16_t, std::string>> subfields;
  std::string text;
  uint32_t attribute = 0x02000000;  // echomail
};

struct JamFixture {
  std::string headers;  // .jhr
  std::string texts;    // .jdt
  std::string index;    // .jdx
};

JamFixture BuildJam(const std::vector<JamFixtureMessage>& messages, uint32_t baseNumber = 1);

JamFixtureMessage TossedMessage(const PacketMessage& message);

// The three files at `base` + ".jhr", ".jdt", ".jdx".
void WriteJam(const std::string& base, const JamFixture& jam);

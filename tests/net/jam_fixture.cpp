// A minimal JAM writer: the base header, one header with its subfields per
// message, the texts one after the other, an index entry each.
#include "tests/net/jam_fixture.h"

#include "ftn/echo_body.h"
#include "ftn/le_bytes.h"
#include "tests/support/board_files.h"

JamFixture BuildJam(const std::vector<JamFixtureMessage>& messages, uint32_t baseNumber) {
  JamFixture jam;
  jam.headers = std::string("JAM\0", 4);
  AppendU32LE(jam.headers, 0);  // created
  AppendU32LE(jam.headers, 0);  // modification counter
  AppendU32LE(jam.headers, static_cast<uint32_t>(messages.size()));
  AppendU32LE(jam.headers, 0xFFFFFFFFu);
  AppendU32LE(jam.headers, baseNumber);
  jam.headers.resize(1024, '\0');
  uint32_t number = baseNumber;
  for (const JamFixtureMessage& message : messages) {
    std::string subfields;
    for (const auto& [id, data] : message.subfields) {
      AppendU16LE(subfields, id);
      AppendU16LE(subfields, 0);
      AppendU32LE(subfields, static_cast<uint32_t>(data.size()));
      subfields += data;
    }
    AppendU32LE(jam.index, 0);
    AppendU32LE(jam.index, static_cast<uint32_t>(jam.headers.size()));
    std::string header("JAM\0", 4);
    AppendU16LE(header, 1);
    AppendU16LE(header, 0);
    AppendU32LE(header, static_cast<uint32_t>(subfields.size()));
    for (int i = 0; i < 6; ++i) AppendU32LE(header, 0);  // times read .. next reply
    for (int i = 0; i < 3; ++i) AppendU32LE(header, 1766000000);  // written, received, processed
    AppendU32LE(header, number++);
    AppendU32LE(header, message.attribute);
    AppendU32LE(header, 0);
    AppendU32LE(header, static_cast<uint32_t>(jam.texts.size()));
    AppendU32LE(header, static_cast<uint32_t>(message.text.size()));
    AppendU32LE(header, 0xFFFFFFFFu);
    AppendU32LE(header, 0);
    jam.headers += header + subfields;
    jam.texts += message.text;
  }
  return jam;
}

JamFixtureMessage TossedMessage(const PacketMessage& message) {
  EchoBody body = SplitEchoBody(message.text);
  JamFixtureMessage tossed;
  tossed.subfields.emplace_back(2, message.fromName);
  tossed.subfields.emplace_back(3, message.toName);
  tossed.subfields.emplace_back(6, message.subject);
  std::size_t open = body.originLine.rfind('(');
  std::size_t close = body.originLine.rfind(')');
  if (open != std::string::npos && close > open) {
    tossed.subfields.emplace_back(0, body.originLine.substr(open + 1, close - open - 1));
  }
  for (const std::string& kludge : body.kludges) {
    if (kludge.starts_with("MSGID: ")) tossed.subfields.emplace_back(4, kludge.substr(7));
    else tossed.subfields.emplace_back(2000, kludge);
  }
  for (const std::string& line : body.lines) tossed.text += line + "\r";
  tossed.text += "--- " + body.tearLine + "\r * Origin: " + body.originLine + "\r";
  return tossed;
}

void WriteJam(const std::string& base, const JamFixture& jam) {
  WriteFileBytes(base + ".jhr", jam.headers);
  WriteFileBytes(base + ".jdt", jam.texts);
  WriteFileBytes(base + ".jdx", jam.index);
}

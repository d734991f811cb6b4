// Packet bytes built field by field and read back with bounds checked at
// every step, so a packet cut at any length is a problem, never a read past
// its end.
#include "ftn/packet.h"

#include <array>
#include <cstdio>

#include "ftn/le_bytes.h"
#include "ftn/utc_time.h"

namespace {

constexpr uint16_t kPacketType = 2;
constexpr uint16_t kMessageType = 2;
constexpr uint16_t kCapabilityWord = 0x0001;
constexpr uint16_t kCapabilitySwapped = 0x0100;
constexpr uint8_t kProductCodeLow = 0xFE;  // no FTSC product code of our own
constexpr std::size_t kPasswordSize = 8;
constexpr std::size_t kDateSize = 20;
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string WithoutNul(std::string_view text, std::size_t limit) {
  std::string out;
  for (char c : text) {
    if (out.size() == limit) break;
    if (c != '\0') out += c;
  }
  return out;
}

void AppendHeader(std::string& out, const Packet& packet) {
  UtcParts at = UtcPartsOf(packet.created);
  const FtnAddress& from = packet.origin;
  const FtnAddress& to = packet.destination;
  AppendU16LE(out, from.node);
  AppendU16LE(out, to.node);
  for (int value : {at.year, at.month - 1, at.day, at.hour, at.minute, at.second}) {
    AppendU16LE(out, static_cast<uint16_t>(value));
  }
  AppendU16LE(out, 0);  // baud
  AppendU16LE(out, kPacketType);
  AppendU16LE(out, from.net);
  AppendU16LE(out, to.net);
  out += static_cast<char>(kProductCodeLow);
  out += static_cast<char>(1);  // revision major
  std::string password = WithoutNul(packet.password, kPasswordSize);
  out += password + std::string(kPasswordSize - password.size(), '\0');
  AppendU16LE(out, from.zone);
  AppendU16LE(out, to.zone);
  AppendU16LE(out, 0);  // auxiliary net
  AppendU16LE(out, kCapabilitySwapped);
  out += '\0';  // product code high
  out += '\0';  // revision minor
  AppendU16LE(out, kCapabilityWord);
  AppendU16LE(out, from.zone);
  AppendU16LE(out, to.zone);
  AppendU16LE(out, from.point);
  AppendU16LE(out, to.point);
  AppendU32LE(out, 0);  // product data
}

void AppendMessage(std::string& out, const PacketMessage& message) {
  AppendU16LE(out, kMessageType);
  AppendU16LE(out, message.from.node);
  AppendU16LE(out, message.to.node);
  AppendU16LE(out, message.from.net);
  AppendU16LE(out, message.to.net);
  AppendU16LE(out, message.attribute);
  AppendU16LE(out, 0);  // cost
  std::string date = WithoutNul(message.date, kDateSize - 1);
  out += date + std::string(kDateSize - date.size(), '\0');
  for (const auto& [text, limit] : {std::pair{&message.toName, kPacketNameMax},
                                    std::pair{&message.fromName, kPacketNameMax},
                                    std::pair{&message.subject, kPacketSubjectMax},
                                    std::pair{&message.text, message.text.size()}}) {
    out += WithoutNul(*text, limit);
    out += '\0';
  }
}

struct Cursor {
  std::span<const uint8_t> bytes;
  std::size_t at = 0;
  std::string problem;
};

bool Need(Cursor& in, std::size_t count, const char* what) {
  if (in.bytes.size() - in.at >= count) return true;
  in.problem = std::string("cut short in ") + what + " at byte " + std::to_string(in.at);
  return false;
}

uint16_t TakeU16(Cursor& in) {
  uint16_t value = ReadU16LE(in.bytes, in.at);
  in.at += 2;
  return value;
}

// A NUL-terminated string of at most `limit` bytes before its NUL.
bool TakeString(Cursor& in, std::size_t limit, const char* what, std::string& out) {
  out.clear();
  for (std::size_t i = in.at; i < in.bytes.size(); ++i) {
    if (in.bytes[i] == 0) {
      in.at = i + 1;
      return true;
    }
    if (out.size() == limit) {
      in.problem = std::string(what) + " longer than its field at byte " + std::to_string(in.at);
      return false;
    }
    out += static_cast<char>(in.bytes[i]);
  }
  in.problem = std::string("cut short in ") + what + " at byte " + std::to_string(in.at);
  return false;
}

bool TakeHeader(Cursor& in, Packet& packet) {
  if (!Need(in, kPacketHeaderSize, "the header")) return false;
  std::span<const uint8_t> b = in.bytes;
  if (ReadU16LE(b, 18) != kPacketType) {
    in.problem = "not a type 2 packet (type " + std::to_string(ReadU16LE(b, 18)) + ")";
    return false;
  }
  packet.origin = FtnAddress{ReadU16LE(b, 46), ReadU16LE(b, 20), ReadU16LE(b, 0), 0};
  packet.destination = FtnAddress{ReadU16LE(b, 48), ReadU16LE(b, 22), ReadU16LE(b, 2), 0};
  if (ReadU16LE(b, 44) == kCapabilityWord && ReadU16LE(b, 40) == kCapabilitySwapped) {
    packet.origin.point = ReadU16LE(b, 50);
    packet.destination.point = ReadU16LE(b, 52);
  } else {
    packet.origin.zone = ReadU16LE(b, 34);
    packet.destination.zone = ReadU16LE(b, 36);
  }
  std::string password(reinterpret_cast<const char*>(b.data() + 26), kPasswordSize);
  packet.password = password.substr(0, password.find('\0'));
  in.at = kPacketHeaderSize;
  return true;
}

bool TakeMessage(Cursor& in, PacketMessage& message) {
  if (!Need(in, 12 + kDateSize, "a message header")) return false;
  message.from.node = TakeU16(in);
  message.to.node = TakeU16(in);
  message.from.net = TakeU16(in);
  message.to.net = TakeU16(in);
  message.attribute = TakeU16(in);
  in.at += 2;  // cost
  std::string date(reinterpret_cast<const char*>(in.bytes.data() + in.at), kDateSize);
  message.date = date.substr(0, date.find('\0'));
  in.at += kDateSize;
  return TakeString(in, kPacketNameMax, "the to name", message.toName) &&
         TakeString(in, kPacketNameMax, "the from name", message.fromName) &&
         TakeString(in, kPacketSubjectMax, "the subject", message.subject) &&
         TakeString(in, in.bytes.size(), "the text", message.text);
}

}  // namespace

std::string PacketDateText(std::time_t moment) {
  UtcParts at = UtcPartsOf(moment);
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%02d %s %02d  %02d:%02d:%02d", at.day,
                kMonths[static_cast<std::size_t>(at.month - 1)], at.year % 100, at.hour, at.minute,
                at.second);
  return std::string(text.data());
}

std::string BuildPacket(const Packet& packet) {
  std::string out;
  AppendHeader(out, packet);
  for (const PacketMessage& message : packet.messages) AppendMessage(out, message);
  AppendU16LE(out, 0);
  return out;
}

PacketRead ReadPacket(std::span<const uint8_t> bytes) {
  PacketRead read;
  Cursor in{bytes, 0, {}};
  if (!TakeHeader(in, read.packet)) {
    read.problem = in.problem;
    return read;
  }
  while (Need(in, 2, "a message's type")) {
    uint16_t type = TakeU16(in);
    if (type == 0) return read;
    if (type != kMessageType) {
      in.problem = "message type " + std::to_string(type) + " at byte " + std::to_string(in.at - 2);
      break;
    }
    PacketMessage message;
    if (!TakeMessage(in, message)) break;
    message.from.zone = read.packet.origin.zone;
    message.to.zone = read.packet.destination.zone;
    read.packet.messages.push_back(std::move(message));
  }
  read.problem = in.problem;
  return read;
}

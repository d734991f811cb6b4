// Telnet decoding and escaping for the caller's TCP line. The host already
// negotiated the session, so every command the client still sends is dropped
// here; only data bytes reach the door.
#include "portable/telnet.h"

namespace {

constexpr unsigned char kIac = 255;
constexpr unsigned char kSe = 240;
constexpr unsigned char kSb = 250;
constexpr unsigned char kWill = 251;  // WILL, WONT, DO and DONT (251-254) take an option byte
constexpr unsigned char kCr = 13;
constexpr unsigned char kLf = 10;

using State = TelnetDecoder::State;

// One byte in the Data state; shared by the CR look-ahead, which hands its byte back.
void DecodeData(TelnetDecoder& decoder, unsigned char c, std::string& out) {
  if (c == kIac) {
    decoder.state = State::Iac;
    return;
  }
  out.push_back(static_cast<char>(c));
  if (c == kCr) decoder.state = State::AfterCr;
}

State AfterIac(unsigned char c, std::string& out) {
  if (c == kIac) {
    out.push_back(static_cast<char>(kIac));
    return State::Data;
  }
  if (c >= kWill) return State::Option;
  if (c == kSb) return State::Sub;
  return State::Data;  // any other command stands alone
}

void DecodeByte(TelnetDecoder& decoder, unsigned char c, std::string& out) {
  switch (decoder.state) {
    case State::Data: DecodeData(decoder, c, out); break;
    case State::AfterCr:
      decoder.state = State::Data;
      if (c != kLf && c != 0) DecodeData(decoder, c, out);
      break;
    case State::Iac: decoder.state = AfterIac(c, out); break;
    case State::Option: decoder.state = State::Data; break;
    case State::Sub:
      if (c == kIac) decoder.state = State::SubIac;
      break;
    case State::SubIac:
      // IAC IAC is a data 255 inside the subnegotiation, which goes on.
      decoder.state = c == kSe ? State::Data : State::Sub;
      break;
  }
}

}  // namespace

void TelnetDecode(TelnetDecoder& decoder, std::string_view in, std::string& out) {
  for (char c : in) DecodeByte(decoder, static_cast<unsigned char>(c), out);
}

std::string TelnetEscape(std::string_view bytes) {
  std::string escaped;
  escaped.reserve(bytes.size());
  for (char c : bytes) {
    escaped.push_back(c);
    if (static_cast<unsigned char>(c) == kIac) escaped.push_back(c);
  }
  return escaped;
}

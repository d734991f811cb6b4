// A telnet client's replies as the try-out host reads them off the socket:
// its option commands and subnegotiations, in order, with keys and anything
// else in between left out. Pure, for the readers of each option.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr unsigned char kTelnetWill = 0xFB;
inline constexpr unsigned char kTelnetWont = 0xFC;
inline constexpr unsigned char kTelnetSb = 0xFA;

struct TelnetReply {
  unsigned char command = 0;  // WILL, WONT, DO, DONT or SB
  unsigned char option = 0;
  std::string body;           // a subnegotiation's bytes after the option, IAC IAC as one 255
};

// Every whole reply in `fromClient`; one cut short at the end is left out.
std::vector<TelnetReply> ReadTelnetReplies(std::string_view fromClient);

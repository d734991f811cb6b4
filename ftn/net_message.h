// The two kinds of message the wall sends over an echo, as plain records:
// a liner, and the withdrawal of one, turned into packet messages and read
// back from the messages a tosser delivered (from a JAM base or a packet).
// Reading checks everything a board could forge or break and says why a
// message is refused; what to do with the rest (seen before, moderators,
// times) is the importer's.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "ftn/ftn_address.h"
#include "ftn/packet.h"

inline constexpr std::size_t kNetTextMax = 255;  // what one wall slot holds

struct NetLiner {
  FtnAddress origin;      // the board that saved it
  std::string msgid;      // "99:1/101 1a2b3c4d"
  std::time_t time = 0;   // when it was saved, UTC
  std::string node;       // the node it was saved on
  std::string signedAs;   // handle, name or anonymous
  int startColour = 0;    // the saving board's first colour, 1 to 15 (0: not known)
  std::string tag;        // the saving board's tag, shown after the author
  std::string author;     // as shown there, CP437
  std::string text;       // CP437, colour codes included
};

struct NetWithdrawal {
  FtnAddress origin;     // the board that sent it
  std::string msgid;     // its own MSGID
  std::time_t time = 0;
  std::string target;    // the MSGID of the liner withdrawn
};

// "ADDRESS crc": the MSGID of a liner, from its board's address and a CRC-32
// of its UTC time, node and text, so the same liner always gets the same one.
std::string LinerMsgid(const FtnAddress& origin, std::time_t time, std::string_view node,
                       std::string_view text);
std::string WithdrawalMsgid(const FtnAddress& origin, std::string_view target);

// The address in a MSGID of the form "ADDRESS 8-hex-digits"; nothing otherwise.
std::optional<FtnAddress> MsgidAddress(std::string_view msgid);

struct EchoTarget {
  FtnAddress from;       // this board
  FtnAddress to;         // where the packet goes (the tosser's own address)
  std::string area;      // the echo's tag
  std::string originLine;  // " * Origin: " and this
};

PacketMessage LinerMessage(const NetLiner& liner, const EchoTarget& target);
PacketMessage WithdrawalMessage(const NetWithdrawal& withdrawal, const EchoTarget& target);

// A message as a tosser delivered it.
struct EchoReceived {
  std::string fromName;
  std::optional<FtnAddress> originAddress;  // the base's own record of it, when it has one
  std::string msgid;                        // the base's MSGID field, when it has one
  std::string text;                         // the body (kludge lines may be in it)
  std::vector<std::string> kludges;         // kludges the base keeps apart, without byte 1
};

struct NetItem {
  enum Kind { kNotOurs, kLiner, kWithdrawal, kRefused };
  Kind kind = kNotOurs;
  NetLiner liner;
  NetWithdrawal withdrawal;
  std::string msgid;    // as the message gave it, for the log of a refusal
  std::string problem;  // kRefused: why
};

NetItem ReadNetItem(const EchoReceived& message);

// The try-out host's side of telnet: the listening socket, taking one caller,
// and the options it asks the caller's client for.
//   BYTES           NAME                        EFFECT
//   FF FB 01        IAC WILL ECHO               the door echoes; the client stops echoing
//   FF FB 03        IAC WILL SUPPRESS-GO-AHEAD
//   FF FD 03        IAC DO SUPPRESS-GO-AHEAD    with the above: character at a time
//   FF FE 22        IAC DONT LINEMODE           keys are sent as typed, not per line
//   FF FB 00        IAC WILL TRANSMIT-BINARY    the door's CP437 art keeps its 8th bit
//   FF FD 00        IAC DO TRANSMIT-BINARY      and so do the caller's keys
// The client's answers are left on the socket: the door's telnet decoding
// swallows them like any other command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tryout/window_size.h"

// Spelled with its length: TRANSMIT-BINARY is option 0, and a string taken
// up to its first NUL would end in the middle of a command.
inline constexpr std::string_view kTelnetNegotiation{
    "\xFF\xFB\x01"
    "\xFF\xFB\x03"
    "\xFF\xFD\x03"
    "\xFF\xFE\x22"
    "\xFF\xFB\x00"
    "\xFF\xFD\x00",
    18};

struct Listener {
  int fd = -1;
  std::string address;  // as given, e.g. "127.0.0.1" or "::1"
  uint16_t port = 0;    // the bound port, also when 0 asked for any free one
  std::string problem;  // set when fd < 0
};

// True for a numeric address of this machine only: 127.0.0.0/8, ::1, and
// 127.x.y.z written as an IPv4-mapped IPv6 address.
bool IsLoopbackAddress(const std::string& address);

// The address a sysop gives telnet to call in on this machine: loopback for a
// wildcard address (0.0.0.0, ::), which is not one to connect to, and any
// other address as it is.
std::string CallInAddress(const std::string& listenAddress);

// Listens on `address` (IPv4 or IPv6 numeric) and `port`.
Listener ListenForCallers(const std::string& address, uint16_t port);

struct Caller {
  int fd = -1;        // the connected socket, close-on-exec
  std::string from;   // "address port", for the sysop's console
  bool stop = false;  // a stop signal came instead of a caller
  std::string problem;
};

// Sleeps until the next caller or a stop signal on `signalFd`.
Caller WaitForCaller(const Listener& listener, int signalFd);

// Sends the negotiation; false when the caller has already gone.
bool SendNegotiation(int socket);

// What the client said while the host listened before the door started.
struct ClientAnswers {
  std::optional<std::string> terminal;  // its terminal type, when asked and told
  std::optional<WindowSize> window;     // its window size, when it offered to tell
};

// Asks the client for its terminal type (when `askTerminal`), answers an
// offer of its window size with DO, and waits at most `timeoutMs` for the
// name and the size. What the client sends is read without taking it off the
// socket: the door reads the same bytes and swallows them as telnet commands.
// A client that will not tell, hangs up or says nothing in time leaves the
// answer empty; with nothing asked and nothing offered it returns at once.
ClientAnswers HearClient(int socket, bool askTerminal, int timeoutMs);

// What each system's body reports about the caller's line, for the rules in
// caller_line_rules.cpp that are the same on every system. A body answers
// from its system alone: it never calls back into those rules.
#pragma once

#include <cstddef>
#include <span>

#include "system/caller_line.h"

// The descriptor a port number stands for: the port itself, except where a
// test host hands a socket over another way.
int LineDescriptorFor(int port);

// What a descriptor is, as far as one look of the system's tells, for the
// rules in line_kind.cpp that name its kind: not open, a file, a folder, a
// socket, or a stream of the kind given (Pipe, Terminal, SerialDevice or
// Other).
enum class DescriptorForm : uint8_t { kNotOpen, kRegularFile, kFolder, kSocket, kStream };
struct DescriptorLook {
  DescriptorForm form = DescriptorForm::kNotOpen;
  LineKind stream = LineKind::Other;
};
DescriptorLook LookAtDescriptor(int fd);

// What a socket says of itself; nothing more when its type cannot be read.
struct SocketLook {
  bool typeKnown = false;
  bool stream = false;    // a byte stream
  bool internet = false;  // on IPv4 or IPv6
};
SocketLook LookAtSocket(int fd);

// Whether a socket waits for connections, carrying none itself.
bool SocketListening(int fd);

// Makes an opened line ready for the call: written without blocking, a
// terminal line raw, the socket or stream watched, as the system needs.
void SetUpLineForCall(CallerLine& line, int port);

// What one look at the line brought, without waiting: `size` bytes at the
// front of the room, and whether the input ended (end of file, a failed read,
// a socket the peer closed) after them.
struct LineRead {
  std::size_t size = 0;
  bool ended = false;
};
LineRead ReadLineArrived(const CallerLine& line, std::span<char> room);

// Whether the far end is gone, asked without reading (the door holds a full
// buffer of the caller's keys): false where the system cannot tell so.
bool LineFarEndGone(const CallerLine& line);

// A serial line's carrier: its DCD (RLSD) signal.
bool SerialCarrierDetected(const CallerLine& line);

// The descriptors `a` and `b` are the same open terminal, socket or pipe.
bool SameOpenStream(int a, int b);

// The caller's line: an open file descriptor that the host handed over.
// `port` is the descriptor number; port 0 means the standard streams (keys on
// 0, output on 1). Bytes read ahead wait in `pending` so a peek never takes
// one. Carrier: DCD on a serial device; until the peer closes or resets a
// socket; until hang-up (POLLHUP, end of file, EIO) on a pty, pipe or terminal;
// and never after SIGHUP or a write that failed because the caller is gone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "portable/descriptor_kind.h"
#include "portable/held_bytes.h"
#include "portable/telnet.h"

// DCD dropping does not wake a wait, so a serial line is looked at this often.
inline constexpr int kSerialRecheckMs = 1000;

enum class LineKind : uint8_t { TcpSocket, OtherSocket, Terminal, SerialDevice, Pipe, Other };

inline constexpr bool LineIsSocket(LineKind kind) {
  return kind == LineKind::TcpSocket || kind == LineKind::OtherSocket;
}

// The descriptor kind of a line that is no socket, file or folder.
inline constexpr DescriptorKind DescriptorKindOfStream(LineKind kind) {
  switch (kind) {
    case LineKind::Terminal: return DescriptorKind::Terminal;
    case LineKind::SerialDevice: return DescriptorKind::SerialDevice;
    case LineKind::Pipe: return DescriptorKind::Pipe;
    default: return DescriptorKind::Other;
  }
}

// The line kind of a descriptor already described as able to carry a call,
// so the line is not asked about twice when it opens.
inline constexpr LineKind LineKindOfCarrier(DescriptorKind kind) {
  switch (kind) {
    case DescriptorKind::TcpSocket: return LineKind::TcpSocket;
    case DescriptorKind::StreamSocket: return LineKind::OtherSocket;
    case DescriptorKind::Terminal: return LineKind::Terminal;
    case DescriptorKind::SerialDevice: return LineKind::SerialDevice;
    case DescriptorKind::Pipe: return LineKind::Pipe;
    default: return LineKind::Other;
  }
}

struct CallerLine {
  int readFd = -1;
  int writeFd = -1;
  LineKind kind = LineKind::Other;
  bool telnet = false;      // on for TCP sockets; the host's drop file may say otherwise
  bool hungUp = false;      // sticky: once gone, the caller never comes back
  bool inputEnded = false;  // end of file or error on reading
  // A wait has just run to its deadline with nothing arriving: until the next
  // write or wait, a probe knows that without asking the kernel.
  bool quiet = false;
  // The kernel was asked since the last write or wait while bytes were held:
  // until those are read or the door writes or waits, asking again would only
  // repeat the answer, so keys read from a batch cost no system call.
  bool askedWhileHolding = false;
  uint32_t batches = 0;  // reads that brought bytes, counted so others can tell a new batch
  TelnetDecoder telnetIn;
  HeldBytes pending;  // decoded bytes the door has not read yet
};

// What the descriptor `fd` is, asked of the system.
DescriptorKind DescribeDescriptor(int fd);

// What kind of line the descriptor `fd` is.
LineKind LineKindOf(int fd);

// Opens the caller's line: true when `port` can carry the call (for
// port 0: descriptor 0 readable and 1 writable; any other port: open for
// reading and writing, and a socket, terminal, serial device, pipe or other
// device, not a file, folder or listening socket). Fills `line`.
bool OpenCallerLine(CallerLine& line, int port);

// True when the line and the descriptor `fd` are the same open terminal,
// socket or pipe, so that each byte must be written and read only once.
bool LineSharesStream(const CallerLine& line, int fd);

// Reads whatever has arrived without waiting (telnet-decoded into `pending`)
// and reports whether the caller is still there.
bool LineCarrierPresent(CallerLine& line);

// Non-destructive peek: true when a byte is waiting in `pending` (after taking
// in whatever arrived).
bool LineByteWaiting(CallerLine& line);

// Waits (sleeping in the kernel) for a byte and takes it. Returns 0 when the
// line hangs up while waiting; the carrier check that follows notices.
uint8_t LineReadByte(CallerLine& line);

// Writes all of `bytes` (telnet-escaped when telnet is on) as one write,
// continued after partial writes. A failure marks the line hung up.
void LineWrite(CallerLine& line, std::string_view bytes);

// The bytes written to the line that the system still holds for the caller,
// where it can say: a TCP socket's unsent and unacknowledged bytes, what a
// Unix socket's reader has not read yet (counted as the memory its messages
// take, above their bytes: never less than is there), a serial device's
// transmit queue.
// Nothing for a pty (its count is always empty: the far end takes every byte
// at once, whatever it then does with them), a pipe or anything else.
std::optional<std::size_t> LineOutputQueued(const CallerLine& line);

// The caller's line: a descriptor the host left open. Its kind decides telnet
// and how carrier is judged. Descriptors stay blocking, as inherited: reads
// happen only after poll reports input, and a write waits until the line has
// taken every byte.
#include "system/caller_line.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "system/input_arrival.h"
#include "system/linux/arrived_input.h"
#include "system/linux/exit_internals.h"
#include "system/program_exit.h"
#include "system/standard_streams.h"
#include "system/write_all.h"

namespace {

bool IsTcpSocket(int fd) {
  int domain = 0;
  int type = 0;
  socklen_t size = sizeof domain;
  if (getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &size) != 0) return false;
  size = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0) return false;
  return (domain == AF_INET || domain == AF_INET6) && type == SOCK_STREAM;
}

// Pty slaves: the Unix98 majors 136-143 and the old BSD-style major 3.
bool IsPtySlave(const struct stat& st) {
  unsigned major_number = major(st.st_rdev);
  return (major_number >= 136 && major_number <= 143) || major_number == 3;
}

LineKind KindOf(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return LineKind::Other;
  if (S_ISSOCK(st.st_mode)) return IsTcpSocket(fd) ? LineKind::TcpSocket : LineKind::OtherSocket;
  if (S_ISFIFO(st.st_mode)) return LineKind::Pipe;
  if (!S_ISCHR(st.st_mode) || isatty(fd) != 1) return LineKind::Other;
  if (IsPtySlave(st)) return LineKind::Terminal;
  int status = 0;
  return ioctl(fd, TIOCMGET, &status) == 0 ? LineKind::SerialDevice : LineKind::Terminal;
}

DescriptorKind SocketKind(int fd) {
  int type = 0;
  int listening = 0;
  socklen_t size = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0) return DescriptorKind::OtherSocket;
  size = sizeof listening;
  if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening != 0)
    return DescriptorKind::ListeningSocket;
  if (type != SOCK_STREAM) return DescriptorKind::OtherSocket;
  return IsTcpSocket(fd) ? DescriptorKind::TcpSocket : DescriptorKind::StreamSocket;
}

bool SameOpenThing(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  if (a < 0 || b < 0 || fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
  return S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode) && sa.st_rdev == sb.st_rdev;
}

// A terminal line comes as the host opened it, in line mode with echo and CR
// and LF translated, which would hold keys until Enter and change bytes both
// ways. It goes raw for the call and is put back on the way out. cfmakeraw
// keeps the speed and the modem-control flags (CLOCAL, HUPCL, CRTSCTS).
void MakeLineRaw(int fd) {
  termios original{};
  if (tcgetattr(fd, &original) != 0) return;
  RememberTerminal(fd, original);
  termios raw = original;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);  // keys the caller typed ahead are kept
}

bool IsSocket(LineKind kind) {
  return kind == LineKind::TcpSocket || kind == LineKind::OtherSocket;
}

constexpr short kLineEvents = POLLIN | POLLRDHUP;

// End of file or a failed read. A serial device's carrier is its DCD line, so
// there the read only ends input; everywhere else the caller is gone.
void InputStopped(CallerLine& line) {
  line.inputEnded = true;
  if (line.kind != LineKind::SerialDevice) line.hungUp = true;
}

// What the line holds for the door before it stops reading: a receive
// buffer's worth of keys typed ahead. The rest waits in the kernel, whose flow control holds
// back a caller who types or pastes faster than the door reads: such input
// costs no memory and loses no byte.
constexpr std::size_t kReceiveBufferSize = 4096;

// With the buffer full nothing is read, yet a caller who hangs up is seen.
void NoticeHangUpUnread(CallerLine& line) {
  if (line.kind == LineKind::SerialDevice) return;  // its carrier is DCD
  pollfd in{line.readFd, POLLRDHUP, 0};
  if (poll(&in, 1, 0) > 0 && (in.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0) {
    InputStopped(line);
  }
}

void TakeIn(CallerLine& line) {
  if (HeldCount(line.pending) >= kReceiveBufferSize) {
    NoticeHangUpUnread(line);
    return;
  }
  char buffer[4096];
  Arrived got = ReadArrived(line.readFd, kLineEvents, buffer);
  if (got.what == Arrival::kNothing) return;
  if (got.what == Arrival::kEnded) {
    InputStopped(line);
    return;
  }
  std::string_view bytes(buffer, got.size);
  ++line.batches;
  std::string& held = RoomToHold(line.pending);
  if (line.telnet) {
    TelnetDecode(line.telnetIn, bytes, held);
  } else {
    held.append(bytes);
  }
}

bool DcdPresent(const CallerLine& line) {
  int status = 0;
  if (ioctl(line.readFd, TIOCMGET, &status) != 0) return false;
  return (status & TIOCM_CD) != 0;
}

}  // namespace

// Keys are read in batches: what has arrived comes in with one read, and
// while it lasts the kernel is asked again (for more keys or a hang-up) only
// after the door has written or waited.
void LineTakeArrived(CallerLine& line) {
  if (line.hungUp || line.inputEnded || line.quiet) return;
  if (Holding(line.pending) && line.askedWhileHolding) return;
  TakeIn(line);
  line.askedWhileHolding = Holding(line.pending);
}

DescriptorKind DescribeDescriptor(int fd) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return DescriptorKind::NotOpen;
  if (!DescriptorAllows(fd, true, true)) {
    // A standard stream the host left closed is held the wrong way round.
    return DescriptorAllows(fd, false, false) ? DescriptorKind::NotReadWrite : DescriptorKind::NotOpen;
  }
  if (S_ISREG(st.st_mode)) return DescriptorKind::RegularFile;
  if (S_ISDIR(st.st_mode)) return DescriptorKind::Folder;
  if (S_ISSOCK(st.st_mode)) return SocketKind(fd);
  switch (KindOf(fd)) {
    case LineKind::Terminal: return DescriptorKind::Terminal;
    case LineKind::SerialDevice: return DescriptorKind::SerialDevice;
    case LineKind::Pipe: return DescriptorKind::Pipe;
    default: return DescriptorKind::Other;
  }
}

bool OpenCallerLine(CallerLine& line, int port) {
  line = CallerLine{};
  if (port < 0) return false;
  line.readFd = port;
  line.writeFd = port == 0 ? 1 : port;
  bool open = port == 0 ? DescriptorAllows(0, true, false) && DescriptorAllows(1, false, true)
                        : CanCarryCall(DescribeDescriptor(port));
  if (!open) return false;
  // Written through a descriptor of the door's own that never blocks, so a
  // caller who stops reading holds a write only until a hang-up signal.
  line.writeFd = NonBlockingWriter(line.writeFd);
  line.kind = KindOf(line.readFd);
  line.telnet = line.kind == LineKind::TcpSocket;
  // Port 0's terminal is standard input, which the sysop's keyboard sets up.
  bool terminal = line.kind == LineKind::Terminal || line.kind == LineKind::SerialDevice;
  if (port != 0 && terminal) MakeLineRaw(line.readFd);
  return true;
}

bool LineSharesStream(const CallerLine& line, int fd) {
  return SameOpenThing(line.writeFd, fd) || SameOpenThing(line.readFd, fd);
}

bool LineCarrierPresent(CallerLine& line) {
  if (HangupSignalled()) line.hungUp = true;
  LineTakeArrived(line);
  if (line.hungUp) return false;
  if (line.kind == LineKind::SerialDevice) return DcdPresent(line);
  return true;
}

void LineWrite(CallerLine& line, std::string_view bytes) {
  if (line.hungUp || bytes.empty()) return;
  WriteTarget target{line.writeFd, IsSocket(line.kind), true};
  int err = line.telnet ? WriteAll(target, TelnetEscape(bytes)) : WriteAll(target, bytes);
  if (err != 0) line.hungUp = true;
  // A write may take long: what the door knew of the line is old now.
  line.quiet = false;
  line.askedWhileHolding = false;
}

// TIOCOUTQ is a terminal's output queue; on a socket the same request
// (Linux's SIOCOUTQ) gives what the socket still holds for its peer.
std::optional<std::size_t> LineOutputQueued(const CallerLine& line) {
  if (!IsSocket(line.kind) && line.kind != LineKind::SerialDevice) return std::nullopt;
  int queued = 0;
  if (ioctl(line.writeFd, TIOCOUTQ, &queued) != 0 || queued < 0) return std::nullopt;
  return static_cast<std::size_t>(queued);
}

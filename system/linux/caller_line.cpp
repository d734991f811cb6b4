// The caller's line on Linux: a descriptor the host left open, and what the
// kernel says of it. Descriptors stay blocking, as inherited: reads happen
// only after poll reports input, and a write waits until the line has taken
// every byte. The rules over these reports are system/caller_line.cpp's.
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

#include "system/line_reports.h"
#include "system/linux/arrived_input.h"
#include "system/linux/exit_internals.h"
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

constexpr short kLineEvents = POLLIN | POLLRDHUP;

}  // namespace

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
  return DescriptorKindOfStream(LineKindOf(fd));
}

int LineDescriptorFor(int port) {
  return port;
}

LineKind LineKindOf(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return LineKind::Other;
  if (S_ISSOCK(st.st_mode)) return IsTcpSocket(fd) ? LineKind::TcpSocket : LineKind::OtherSocket;
  if (S_ISFIFO(st.st_mode)) return LineKind::Pipe;
  if (!S_ISCHR(st.st_mode) || isatty(fd) != 1) return LineKind::Other;
  if (IsPtySlave(st)) return LineKind::Terminal;
  int status = 0;
  return ioctl(fd, TIOCMGET, &status) == 0 ? LineKind::SerialDevice : LineKind::Terminal;
}

// Written through a descriptor of the door's own that never blocks, so a
// caller who stops reading holds a write only until a hang-up signal. Port
// 0's terminal is standard input, which the sysop's keyboard sets up.
void SetUpLineForCall(CallerLine& line, int port) {
  line.writeFd = NonBlockingWriter(line.writeFd);
  bool terminal = line.kind == LineKind::Terminal || line.kind == LineKind::SerialDevice;
  if (port != 0 && terminal) MakeLineRaw(line.readFd);
}

LineRead ReadLineArrived(const CallerLine& line, std::span<char> room) {
  Arrived got = ReadArrived(line.readFd, kLineEvents, room);
  if (got.what == Arrival::kEnded) return LineRead{0, true};
  return LineRead{got.what == Arrival::kBytes ? got.size : 0, false};
}

bool LineFarEndGone(const CallerLine& line) {
  pollfd in{line.readFd, POLLRDHUP, 0};
  return poll(&in, 1, 0) > 0 && (in.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0;
}

bool SerialCarrierDetected(const CallerLine& line) {
  int status = 0;
  if (ioctl(line.readFd, TIOCMGET, &status) != 0) return false;
  return (status & TIOCM_CD) != 0;
}

bool SameOpenStream(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  if (a < 0 || b < 0 || fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
  if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
  return S_ISCHR(sa.st_mode) && S_ISCHR(sb.st_mode) && sa.st_rdev == sb.st_rdev;
}

// TIOCOUTQ is a terminal's output queue; on a socket the same request
// (Linux's SIOCOUTQ) gives what the socket still holds for its peer.
std::optional<std::size_t> LineOutputQueued(const CallerLine& line) {
  if (!LineIsSocket(line.kind) && line.kind != LineKind::SerialDevice) return std::nullopt;
  int queued = 0;
  if (ioctl(line.writeFd, TIOCOUTQ, &queued) != 0 || queued < 0) return std::nullopt;
  return static_cast<std::size_t>(queued);
}

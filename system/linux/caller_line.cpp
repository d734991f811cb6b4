// The caller's line on Linux: a descriptor the host left open, and what the
// kernel says of it. Descriptors stay blocking, as inherited: reads happen
// only after poll reports input, and a write waits until the line has taken
// every byte. The rules over these reports are system/caller_line_rules.cpp's
// and line_kind.cpp's.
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
#include "system/write_all.h"

namespace {

// Pty slaves: the Unix98 majors 136-143 and the old BSD-style major 3.
bool IsPtySlave(const struct stat& st) {
  unsigned major_number = major(st.st_rdev);
  return (major_number >= 136 && major_number <= 143) || major_number == 3;
}

// A character device is a terminal line only where it is a tty; a tty with
// modem lines is a serial device, unless it is a pty.
LineKind CharacterDeviceKind(int fd, const struct stat& st) {
  if (isatty(fd) != 1) return LineKind::Other;
  if (IsPtySlave(st)) return LineKind::Terminal;
  int status = 0;
  return ioctl(fd, TIOCMGET, &status) == 0 ? LineKind::SerialDevice : LineKind::Terminal;
}

// A terminal line comes as the host opened it, in line mode with echo and CR
// and LF translated, which would hold keys until Enter and change bytes both
// ways. It goes raw for the call and is put back on the way out. cfmakeraw
// keeps the speed and the modem-control flags (CLOCAL, HUPCL, CRTSCTS).
void MakeLineRaw(int fd) {
  termios raw{};
  if (!KeepTerminalSettings(fd, &raw)) return;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);  // keys the caller typed ahead are kept
}

constexpr short kLineEvents = POLLIN | POLLRDHUP;

}  // namespace

DescriptorLook LookAtDescriptor(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return DescriptorLook{};
  if (S_ISREG(st.st_mode)) return DescriptorLook{DescriptorForm::kRegularFile};
  if (S_ISDIR(st.st_mode)) return DescriptorLook{DescriptorForm::kFolder};
  if (S_ISSOCK(st.st_mode)) return DescriptorLook{DescriptorForm::kSocket};
  if (S_ISFIFO(st.st_mode)) return DescriptorLook{DescriptorForm::kStream, LineKind::Pipe};
  if (!S_ISCHR(st.st_mode)) return DescriptorLook{DescriptorForm::kStream};
  return DescriptorLook{DescriptorForm::kStream, CharacterDeviceKind(fd, st)};
}

SocketLook LookAtSocket(int fd) {
  SocketLook look;
  int type = 0;
  socklen_t size = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0) return look;
  look.typeKnown = true;
  look.stream = type == SOCK_STREAM;
  int domain = 0;
  size = sizeof domain;
  look.internet = getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &size) == 0 &&
                  (domain == AF_INET || domain == AF_INET6);
  return look;
}

bool SocketListening(int fd) {
  int listening = 0;
  socklen_t size = sizeof listening;
  return getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening != 0;
}

int LineDescriptorFor(int port) {
  return port;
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

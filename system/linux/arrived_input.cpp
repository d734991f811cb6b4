// The read that follows a zero-timeout poll, as the line and the keyboard use
// it: descriptors stay blocking (as the host and the shell left them), so a
// read happens only once poll has said something is there.
#include "system/linux/arrived_input.h"

#include <unistd.h>

#include <cerrno>

#include "system/program_exit.h"

Arrived ReadArrived(int fd, short events, std::span<char> buffer) {
  pollfd in{fd, events, 0};
  if (poll(&in, 1, 0) <= 0 || in.revents == 0) return Arrived{};
  ssize_t n = read(fd, buffer.data(), buffer.size());
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
    ActOnInterrupt();
    return Arrived{};
  }
  if (n <= 0) return Arrived{Arrival::kEnded, 0};
  return Arrived{Arrival::kBytes, static_cast<std::size_t>(n)};
}

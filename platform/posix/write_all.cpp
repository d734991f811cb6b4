// The layer's single write loop. Inherited descriptors stay blocking (the
// host's open file must not change under it), so a write waits until the
// descriptor takes the bytes; a descriptor that arrives non-blocking is waited on
// with poll rather than retried in a spin.
#include "platform/write_all.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/signal_sleep.h"
#include "platform/program_exit.h"

namespace {

ssize_t WriteOnce(const WriteTarget& target, const char* at, std::size_t size) {
  if (target.isSocket) return send(target.fd, at, size, MSG_NOSIGNAL);
  return write(target.fd, at, size);
}

}  // namespace

int WriteAll(const WriteTarget& target, std::string_view bytes) {
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = WriteOnce(target, at, left);
    if (n > 0) {
      at += n;
      left -= static_cast<std::size_t>(n);
    } else {
      int err = n == 0 ? EIO : errno;
      if (err == EAGAIN || err == EWOULDBLOCK) {
        pollfd out{target.fd, POLLOUT, 0};
        SleepPollMs(&out, 1, -1);
      } else if (err != EINTR) {
        return err;
      }
    }
    // A signal that comes once some bytes are out shows as a short count, not
    // EINTR, so it is looked for after every pass.
    ActOnInterrupt();
    if (left > 0 && target.stopOnHangup && HangupSignalled()) return EPIPE;
  }
  return 0;
}

// The layer's single write loop. Inherited descriptors stay blocking (the
// host's open file must not change under it); the program writes to pipes and
// terminals through descriptors of its own that do not block, and to sockets
// with MSG_DONTWAIT. A write that cannot go on waits in poll, which also
// wakes when the watched caller's line hangs up, so a reader who stops
// reading holds the program only until the caller is gone.
#include "system/write_all.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "system/hangup_watch.h"
#include "system/linux/signal_sleep.h"
#include "system/program_exit.h"

namespace {

// A serial line's carrier does not wake poll, so a stalled write looks again
// this often.
constexpr int kStallRecheckMs = 1000;

ssize_t WriteOnce(const WriteTarget& target, const char* at, std::size_t size) {
  if (target.isSocket) return send(target.fd, at, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  return write(target.fd, at, size);
}

void WaitUntilWritable(const WriteTarget& target) {
  pollfd waits[2] = {{target.fd, POLLOUT, 0}, {WatchedLineFd(), POLLRDHUP, 0}};
  SleepPollMs(waits, 2, kStallRecheckMs);
}

}  // namespace

int NonBlockingWriter(int fd) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) return fd;
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  int own = open(self.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return own >= 0 ? own : fd;
}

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
        WaitUntilWritable(target);
      } else if (err != EINTR) {
        return err;
      }
    }
    if (!WriteMayGoOn(target, left > 0)) return EPIPE;
  }
  return 0;
}

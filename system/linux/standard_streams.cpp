#include "system/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (held < 0 || held == fd) continue;  // the lowest free number, normally this one
    dup2(held, fd);
    close(held);
  }
}

bool DescriptorAllows(int fd, bool read, bool write) {
  int flags = fd < 0 ? -1 : fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  int mode = flags & O_ACCMODE;
  if (read && mode != O_RDONLY && mode != O_RDWR) return false;
  if (write && mode != O_WRONLY && mode != O_RDWR) return false;
  return true;
}

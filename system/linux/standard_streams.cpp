// Standard streams on Linux: a closed one is a descriptor number the kernel
// says is not open, held with /dev/null; and the access a descriptor was
// opened with, from its file status flags.
#include "system/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "system/standard_stream_reports.h"

bool StandardStreamMissing(int fd) {
  return fcntl(fd, F_GETFD) < 0 && errno == EBADF;
}

void HoldWithNullDevice(int fd, bool forWriting) {
  int held = open("/dev/null", forWriting ? O_WRONLY : O_RDONLY);
  if (held < 0 || held == fd) return;  // the lowest free number, normally this one
  dup2(held, fd);
  close(held);
}

bool DescriptorAllows(int fd, bool read, bool write) {
  int flags = fd < 0 ? -1 : fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  int mode = flags & O_ACCMODE;
  if (read && mode != O_RDONLY && mode != O_RDWR) return false;
  if (write && mode != O_WRONLY && mode != O_RDWR) return false;
  return true;
}

// The standard streams' kinds on POSIX: a terminal is the door's own only when
// it is the controlling terminal and its foreground process group is the
// door's, as job control sees it.
#include "system/console_streams.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The null device is character device 1, 3 on Linux.
bool IsNullDevice(const struct stat& st) {
  return S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3;
}

}  // namespace

ConsoleStream DescribeConsoleStream(int fd) {
  if (isatty(fd) == 1) {
    pid_t foreground = tcgetpgrp(fd);
    return foreground >= 0 && foreground == getpgrp() ? ConsoleStream::kOwnTerminal
                                                      : ConsoleStream::kOtherTerminal;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) return ConsoleStream::kNull;
  if (S_ISFIFO(st.st_mode)) return ConsoleStream::kPipe;
  if (IsNullDevice(st)) return ConsoleStream::kNull;
  return ConsoleStream::kElsewhere;
}

void WriteToTerminalInBackground() {
  signal(SIGTTOU, SIG_IGN);
}

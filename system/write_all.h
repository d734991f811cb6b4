// Writing a whole buffer to a descriptor as one write, continued after
// partial writes and interruptions, for the caller's line, the sysop's screen
// and the sysop's messages alike.
#pragma once

#include <string_view>

struct WriteTarget {
  int fd = -1;
  bool isSocket = false;      // send with MSG_NOSIGNAL, so a gone peer is an error, not SIGPIPE
  bool stopOnHangup = false;  // once the caller is gone (hangup_watch.h), give up instead of waiting on
};

// 0 when every byte went out, else the errno that stopped it (EPIPE when the
// write gave up because the caller is gone). A SIGINT that interrupts ends the
// program.
int WriteAll(const WriteTarget& target, std::string_view bytes);

// A descriptor that writes to what `fd` is open on without ever blocking, so a
// reader who stops reading cannot stall the program for good: a pipe, FIFO or
// terminal is opened anew, non-blocking, leaving the open file the host shares
// as it was; anything else is `fd` itself (sockets are written without waiting
// anyway, and regular files do not block).
int NonBlockingWriter(int fd);

// Plain text for standard output (--help, --version), written as it is.
inline void WriteStandardOutput(std::string_view text) {
  WriteAll(WriteTarget{1, false, false}, text);
}

// Writing a whole buffer to a descriptor as one write, continued after
// partial writes and interruptions, for the caller's line, the sysop's screen
// and the sysop's messages alike.
#pragma once

#include <string_view>

struct WriteTarget {
  int fd = -1;
  bool isSocket = false;      // send with MSG_NOSIGNAL, so a gone peer is an error, not SIGPIPE
  bool stopOnHangup = false;  // after SIGHUP or SIGTERM, give up instead of waiting on
};

// 0 when every byte went out, else the errno that stopped it (EPIPE when the
// write gave up on a hang-up signal). A SIGINT that interrupts ends the program.
int WriteAll(const WriteTarget& target, std::string_view bytes);

// Plain text for standard output (--help, --version), written as it is.
inline void WriteStandardOutput(std::string_view text) {
  WriteAll(WriteTarget{1, false, false}, text);
}

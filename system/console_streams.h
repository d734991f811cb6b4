// What the door's standard streams are to the sysop's console: a terminal the
// door is in the foreground of, a terminal some other job holds (a daemon
// started in a terminal runs its doors in the background of it), a pipe, the
// null device (or a stream the host left closed), or anything else.
#pragma once

#include <cstdint>

enum class ConsoleStream : uint8_t {
  kOwnTerminal,    // a terminal whose foreground process group is this program's
  kOtherTerminal,  // a terminal in another job's hands, or not this program's own
  kPipe,
  kNull,           // the null device, as a closed stream is held too
  kElsewhere,      // a regular file, a socket, another device
};

ConsoleStream DescribeConsoleStream(int fd);

// A write to a terminal this program is in the background of goes through
// instead of stopping the program (SIGTTOU under the terminal's `tostop`).
void WriteToTerminalInBackground();

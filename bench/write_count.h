// Write system calls per channel while the door draws the wall: the door runs
// under strace up to the menu drawn, and the trace is counted per channel. The
// console is known by its pipe, not its number: the door may write it through
// a descriptor of its own opened on standard output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bench/bench_boards.h"

struct ChannelWrites {
  long console = 0;  // the sysop's console: the pipe standard output is
  long line = 0;     // descriptor 3, the caller's line
  long other = 0;    // any other descriptor (the log, the sysop's messages)
};

// Counts write, writev, sendto and sendmsg lines of an strace log
// (`strace -y -o`, without -f), by their first argument: descriptor 3 is the
// line, one shown as `consoleTag` ("pipe:[inode]") the console.
ChannelWrites CountWrites(std::string_view straceLog, std::string_view consoleTag);

// Runs the door under `strace` to the menu drawn; nothing when strace is
// missing or the menu never came.
std::optional<ChannelWrites> TracedWritesToMenu(const std::string& strace,
                                                const std::string& veltrin,
                                                const BoardLayout& layout,
                                                const BoardFolder& board);

// Write system calls per channel while the door draws the wall: the door runs
// under strace up to the menu drawn, and the trace is counted per descriptor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bench/bench_boards.h"

struct ChannelWrites {
  long console = 0;  // descriptor 1, the sysop's console
  long line = 0;     // descriptor 3, the caller's line
  long other = 0;    // any other descriptor
};

// Counts write, writev, sendto and sendmsg lines of an strace log
// (`strace -o`, without -f), by their first argument.
ChannelWrites CountWrites(std::string_view straceLog);

// Runs the door under `strace` to the menu drawn; nothing when strace is
// missing or the menu never came.
std::optional<ChannelWrites> TracedWritesToMenu(const std::string& strace,
                                                const std::string& veltrin,
                                                const BoardLayout& layout,
                                                const BoardFolder& board);

// The door is killed at the menu (never detached), so the trace ends with the
// last write of the draw.
#include "bench/write_count.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "bench/door_usage.h"
#include "tests/support/board_files.h"

namespace {

constexpr int kTimeoutMs = 30000;
constexpr std::string_view kWriteCalls[] = {"write", "writev", "sendto", "sendmsg"};

bool IsWriteCall(std::string_view name) {
  for (std::string_view call : kWriteCalls) {
    if (name == call) return true;
  }
  return false;
}

// A line reads: name(fd, ...) = result.
void CountLine(std::string_view line, ChannelWrites& writes) {
  std::size_t open = line.find('(');
  if (open == std::string_view::npos || !IsWriteCall(line.substr(0, open))) return;
  int fd = std::atoi(std::string(line.substr(open + 1, 8)).c_str());
  if (fd == 1) {
    ++writes.console;
  } else if (fd == 3) {
    ++writes.line;
  } else {
    ++writes.other;
  }
}

}  // namespace

ChannelWrites CountWrites(std::string_view straceLog) {
  ChannelWrites writes;
  while (!straceLog.empty()) {
    std::size_t end = straceLog.find('\n');
    CountLine(straceLog.substr(0, end), writes);
    if (end == std::string_view::npos) break;
    straceLog.remove_prefix(end + 1);
  }
  return writes;
}

std::optional<ChannelWrites> TracedWritesToMenu(const std::string& strace,
                                                const std::string& veltrin,
                                                const BoardLayout& layout,
                                                const BoardFolder& board) {
  if (access(strace.c_str(), X_OK) != 0) return std::nullopt;
  std::string log = board.folder + "/writes.strace";
  DoorProcess tracer = LaunchOnBoard(board, strace,
                                     {"-qq", "-e", "trace=write,writev,sendto,sendmsg", "-e",
                                      "signal=none", "-s", "0", "-o", log, "--", veltrin, "3"});
  bool reached = WaitForLine(tracer, MenuDrawnMarker(layout), kTimeoutMs);
  pid_t door = FirstChildOf(tracer.pid);
  if (door > 0) kill(door, SIGKILL);
  EndUsage ended = ReapAtExit(tracer, kTimeoutMs);
  if (!reached || door <= 0 || ended.exitCode < 0) return std::nullopt;
  return CountWrites(ReadFileBytes(log));
}

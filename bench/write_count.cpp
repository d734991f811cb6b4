// The door is killed at the menu (never detached), so the trace ends with the
// last write of the draw.
#include "bench/write_count.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

// A line reads: name(fd<what>, ...) = result.
void CountLine(std::string_view line, std::string_view consoleTag, ChannelWrites& writes) {
  std::size_t open = line.find('(');
  if (open == std::string_view::npos || !IsWriteCall(line.substr(0, open))) return;
  int fd = std::atoi(std::string(line.substr(open + 1, 8)).c_str());
  std::size_t tagStart = line.find('<', open);
  std::size_t tagEnd = line.find('>', open);
  std::string_view tag;
  if (tagStart != std::string_view::npos && tagEnd != std::string_view::npos && tagStart < tagEnd)
    tag = line.substr(tagStart + 1, tagEnd - tagStart - 1);
  if (fd == 3) {
    ++writes.line;
  } else if (!consoleTag.empty() && tag == consoleTag) {
    ++writes.console;
  } else {
    ++writes.other;
  }
}

// How strace -y shows the door's end of the pipe whose read end is `fd`.
std::string PipeTag(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return "";
  return "pipe:[" + std::to_string(st.st_ino) + "]";
}

}  // namespace

ChannelWrites CountWrites(std::string_view straceLog, std::string_view consoleTag) {
  ChannelWrites writes;
  while (!straceLog.empty()) {
    std::size_t end = straceLog.find('\n');
    CountLine(straceLog.substr(0, end), consoleTag, writes);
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
                                     {"-qq", "-y", "-e", "trace=write,writev,sendto,sendmsg", "-e",
                                      "signal=none", "-s", "0", "-o", log, "--", veltrin, "3"});
  std::string console = PipeTag(tracer.console);
  bool reached = WaitForLine(tracer, MenuDrawnMarker(layout), kTimeoutMs);
  pid_t door = FirstChildOf(tracer.pid);
  if (door > 0) kill(door, SIGKILL);
  EndUsage ended = ReapAtExit(tracer, kTimeoutMs);
  if (!reached || door <= 0 || ended.exitCode < 0) return std::nullopt;
  return CountWrites(ReadFileBytes(log), console);
}

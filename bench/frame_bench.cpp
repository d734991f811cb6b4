// Each run starts its own door on the board; a run that does not get where it
// measures is reported as not reached, never as a figure.
#include "bench/frame_bench.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "bench/door_usage.h"
#include "bench/idle_bench.h"
#include "door/console/ansi.h"
#include "tests/support/board_files.h"

namespace {

constexpr int kTimeoutMs = 30000;
constexpr int kSettleMs = 300;
constexpr int kTracedFramesMs = 1500;
constexpr std::size_t kCountedFrames = 20;

std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The name of the call an strace line shows, or "" for anything else.
std::string_view CallName(std::string_view line) {
  std::size_t open = line.find('(');
  if (open == 0 || open == std::string_view::npos) return {};
  std::string_view name = line.substr(0, open);
  return name.find_first_of(" +-<") == std::string_view::npos ? name : std::string_view{};
}

bool IsLineSend(std::string_view line) {
  return line.rfind("sendto(3,", 0) == 0 || line.rfind("write(3,", 0) == 0;
}

// The calls from just after one frame's send to a later frame's send, over
// the last frames of the trace (the door animated long enough for all of them
// to be frames).
std::optional<FrameCalls> CountFrameCalls(std::string_view log) {
  std::vector<std::string_view> lines = LinesOf(log);
  std::vector<std::size_t> sends;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsLineSend(lines[i])) sends.push_back(i);
  }
  // The last send may be cut off by the kill; the first few are the set-up.
  if (sends.size() < kCountedFrames + 2) return std::nullopt;
  std::size_t last = sends[sends.size() - 2];
  std::size_t first = sends[sends.size() - 2 - kCountedFrames];
  FrameCalls calls;
  calls.frames = static_cast<int>(kCountedFrames);
  int total = 0;
  for (std::size_t i = first + 1; i <= last; ++i) {
    std::string_view name = CallName(lines[i]);
    if (name.empty()) continue;
    ++calls.byName[std::string(name)];
    ++total;
  }
  calls.perFrame = static_cast<double>(total) / calls.frames;
  return calls;
}

// A door at the save question, some way into its animation; false when it
// never got there.
bool AtSavePrompt(DoorProcess& door, const BoardLayout& layout) {
  if (!WaitForLine(door, MenuDrawnMarker(layout), kTimeoutMs)) return false;
  SendToLine(door, kToSavePrompt);
  if (!WaitForLine(door, kSavePromptShown, kTimeoutMs)) return false;
  PumpFor(door, kSettleMs);
  return true;
}

// Sleeps in the kernel until the door has ended (its pidfd becomes
// readable), so the figure is the door's own end and no poll interval of the
// harness's; then reaps it. The milliseconds from `start`, or -1 when it did
// not end with exit code 0 in time.
double MsUntilCleanEnd(DoorProcess& door, double start) {
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, door.pid, 0));
  if (pidfd >= 0) {
    pollfd ended{pidfd, POLLIN, 0};
    poll(&ended, 1, kTimeoutMs);
    close(pidfd);
  }
  double ms = NowMs() - start;
  return WaitForExit(door, kTimeoutMs) == 0 ? ms : -1;
}

std::size_t UnreadByPeer(int fd) {
  int queued = 0;
  if (ioctl(fd, TIOCOUTQ, &queued) != 0) return 0;
  return static_cast<std::size_t>(queued);
}

}  // namespace

std::optional<FrameCalls> TracedFrameCalls(const std::string& strace, const std::string& veltrin,
                                           const BoardLayout& layout, const BoardFolder& board) {
  if (access(strace.c_str(), X_OK) != 0) return std::nullopt;
  std::string log = board.folder + "/frames.strace";
  DoorProcess tracer = LaunchOnBoard(
      board, strace, {"-qq", "-e", "signal=none", "-s", "0", "-o", log, "--", veltrin, "3"});
  bool reached = WaitForLine(tracer, MenuDrawnMarker(layout), kTimeoutMs);
  SendToLine(tracer, kToSavePrompt);
  reached = reached && WaitForLine(tracer, kSavePromptShown, kTimeoutMs);
  PumpFor(tracer, kTracedFramesMs);
  pid_t door = FirstChildOf(tracer.pid);
  if (door > 0) kill(door, SIGKILL);
  EndUsage ended = ReapAtExit(tracer, kTimeoutMs);
  if (!reached || door <= 0 || ended.exitCode < 0) return std::nullopt;
  return CountFrameCalls(ReadFileBytes(log));
}

PauseEnds MeasurePauseEnds(const std::string& veltrin, const BoardLayout& layout,
                           const BoardFolder& board) {
  PauseEnds ends;
  LinerConfig config = ParseConfig(layout.config);
  std::string credits = AnsiGoto(config.creditsCol, config.creditsRow);

  DoorProcess answered = LaunchOnBoard(board, veltrin);
  bool reached = AtSavePrompt(answered, layout);
  std::size_t from = answered.lineSeen.size();
  double start = NowMs();
  SendToLine(answered, "n");
  reached = reached && WaitForLine(answered, credits, kTimeoutMs, from);
  ends.keyToNextMs = NowMs() - start;
  KillAndReap(answered);

  DoorProcess hungUp = LaunchOnBoard(board, veltrin);
  reached = reached && AtSavePrompt(hungUp, layout);
  start = NowMs();
  HangUpLine(hungUp);
  ends.hangUpToEndMs = MsUntilCleanEnd(hungUp, start);
  reached = reached && ends.hangUpToEndMs >= 0;
  Dispose(hungUp);

  DoorProcess signalled = LaunchOnBoard(board, veltrin);
  reached = reached && AtSavePrompt(signalled, layout);
  start = NowMs();
  kill(signalled.pid, SIGHUP);
  ends.signalToEndMs = MsUntilCleanEnd(signalled, start);
  reached = reached && ends.signalToEndMs >= 0;
  Dispose(signalled);

  ends.reached = reached;
  return ends;
}

FloodRun MeasureFullLinerFlood(const std::string& veltrin, const BoardLayout& layout,
                               const BoardFolder& board, std::size_t bytes) {
  FloodRun run;
  LinerConfig config = ParseConfig(layout.config);
  DoorProcess door = LaunchOnBoard(board, veltrin);
  if (!WaitForLine(door, MenuDrawnMarker(layout), kTimeoutMs)) {
    KillAndReap(door);
    return run;
  }
  // Enter at the menu, then the liner typed to its maximum length: the last
  // character is echoed like the others.
  std::string liner(config.maxLinerLength, 'a');
  std::size_t from = door.lineSeen.size();
  SendToLine(door, "\r" + liner);
  bool full = WaitForLine(door, liner, kTimeoutMs, from);
  PumpFor(door, kSettleMs);
  long long cpuBefore = CpuNanoseconds(door.pid);
  double start = NowMs();
  const std::string chunk(64 * 1024, 'y');
  std::size_t sent = 0;
  while (full && sent < bytes && NowMs() - start < kTimeoutMs) {
    std::size_t size = std::min(chunk.size(), bytes - sent);
    ssize_t n = send(door.line, chunk.data(), size, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) sent += static_cast<std::size_t>(n);
    Pump(door, n > 0 ? 0 : 1);
  }
  while (full && UnreadByPeer(door.line) > 0 && NowMs() - start < kTimeoutMs) Pump(door, 1);
  double ms = NowMs() - start;
  long long cpuNs = CpuNanoseconds(door.pid) - cpuBefore;
  run.reached = full && sent == bytes && UnreadByPeer(door.line) == 0 && cpuBefore >= 0;
  run.cpuUsPerByte = cpuNs / 1e3 / static_cast<double>(bytes);
  run.mbPerSecond = static_cast<double>(bytes) / 1e6 / (ms / 1e3);
  KillAndReap(door);
  return run;
}

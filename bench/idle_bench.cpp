// Each figure is the door's CPU over a window on the scheduler's clock; the
// window starts a little after the door got there, so the draw is not in it.
#include "bench/idle_bench.h"

#include "bench/door_crowd.h"
#include "bench/door_usage.h"
#include "door/console/ansi.h"
#include "tests/support/board_files.h"

namespace {

constexpr int kTimeoutMs = 15000;
constexpr int kSettleMs = 300;

// Readings taken when a window opens; CloseWindow subtracts them. lineFrom is how much of the line
// had arrived by then, so earlier frames are not counted.
struct Window {
  long long cpuNs = 0;
  double ms = 0;
  std::size_t lineFrom = 0;
};

Window OpenWindow(const DoorProcess& door) {
  return Window{CpuNanoseconds(door.pid), NowMs(), door.lineSeen.size()};
}

// Must run before KillAndReap, since it reads the CPU clock of door.pid again. An empty frameStart
// skips the frame count and leaves framesPerSecond at 0.
WaitRun CloseWindow(DoorProcess& door, const Window& window, std::string_view frameStart) {
  WaitRun run;
  long long cpuNs = CpuNanoseconds(door.pid) - window.cpuNs;
  double ms = NowMs() - window.ms;
  // A negative first reading, or a second one below the first, marks the run as not reached.
  run.reached = window.cpuNs >= 0 && cpuNs >= 0;
  // Nanoseconds over 1e6 are milliseconds: 5,000,000 ns in a 1000 ms window gives 0.5 percent.
  run.cpuPercent = cpuNs / 1e6 / ms * 100;
  if (!frameStart.empty()) {
    run.framesPerSecond =
        CountOccurrences(door.lineSeen, frameStart, window.lineFrom) * 1000.0 / ms;
  }
  return run;
}

WaitRun MenuWait(const std::string& veltrin, const BoardLayout& layout, const BoardFolder& board,
                 int windowMs, const std::vector<std::string>& args) {
  DoorProcess door = LaunchOnBoard(board, veltrin, args);
  WaitRun run;
  if (WaitForLine(door, MenuDrawnMarker(layout), kTimeoutMs)) {
    PumpFor(door, kSettleMs);
    Window window = OpenWindow(door);
    PumpFor(door, windowMs);
    run = CloseWindow(door, window, "");
  }
  // Reached on a timeout too, so the door is reaped either way and the run then keeps reached
  // false.
  KillAndReap(door);
  return run;
}

}  // namespace

// Built from the same config as the board, so the cursor move matches what the door sends.
std::string SavePromptFrameStart(const BoardLayout& layout) {
  LinerConfig config = ParseConfig(layout.config);
  return AnsiGoto(config.savePromptCol, config.savePromptRow);
}

WaitRun MeasureAtMenu(const std::string& veltrin, const BoardLayout& layout,
                      const BoardFolder& board, int windowMs) {
  return MenuWait(veltrin, layout, board, windowMs, {"3"});
}

WaitRun MeasureAtMenuWithLimits(const std::string& veltrin, const BoardLayout& layout,
                                const BoardFolder& board, int windowMs) {
  // Written before the launch, which names it in place of the descriptor argument: its second line
  // gives descriptor 3, its ninth the 60 minutes left.
  WriteFileBytes(board.folder + "/DOOR32.SYS",
                 "2\r\n3\r\n38400\r\nBench BBS\r\n1\r\nBen Bench\r\nbench\r\n10\r\n60\r\n1\r\n1\r\n");
  return MenuWait(veltrin, layout, board, windowMs, {"--idle", "600", "DOOR32.SYS"});
}

WaitRun MeasureSavePrompt(const std::string& veltrin, const BoardLayout& layout,
                          const BoardFolder& board, int windowMs) {
  DoorProcess door = LaunchOnBoard(board, veltrin);
  WaitRun run;
  if (WaitForLine(door, MenuDrawnMarker(layout), kTimeoutMs)) {
    // Sent only once the menu is drawn; the window then waits for the question's own text.
    SendToLine(door, kToSavePrompt);
    if (WaitForLine(door, kSavePromptShown, kTimeoutMs)) {
      PumpFor(door, kSettleMs);
      Window window = OpenWindow(door);
      PumpFor(door, windowMs);
      run = CloseWindow(door, window, SavePromptFrameStart(layout));
    }
  }
  KillAndReap(door);
  return run;
}

// Whole visits on a slow line: the caller's end reads only as many bytes a
// second as the rate DOOR32.SYS line 3 tells, and holds little itself. The
// caller answers each question as soon as it shows. The door must keep so
// little queued that the next question follows an answer within a second of
// the line, end with at most two seconds of it still queued, never send part
// of a frame, and save the liner as on any line.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ostream>
#include <string>

#include "door/console/ansi.h"
#include "door/wall/prompt_frames.h"
#include "door/wall/save_dialog.h"
#include "store/wall_record.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStepMs = 10;
constexpr int kTimeoutMs = 30000;
constexpr int kCallerBufferBytes = 1;  // the kernel's smallest
// One short liner on the wall keeps the visit's bytes, and so its line time,
// short: the erases and redraws go cell by cell over the maximum lengths.
constexpr std::size_t kShownLiners = 1;
constexpr const char* kMaxLength = "8";

// The caller's end, read at the line's rate: a bucket that fills at the
// rate and holds at most an eighth of a second, so a late step of the test
// never lets the line run ahead of its rate.
struct SlowCaller {
  DoorProcess door;
  std::size_t bytesPerSecond = 0;
  std::string seen;
  double credit = 0;
  Clock::time_point last = Clock::now();
  bool ended = false;
};

// The sysop's console is read freely, so only the line is slow.
void PumpConsole(DoorProcess& door, int timeoutMs) {
  int line = door.line;
  door.line = -1;
  Pump(door, timeoutMs);
  door.line = line;
}

void Step(SlowCaller& caller) {
  PumpConsole(caller.door, kStepMs);
  Clock::time_point now = Clock::now();
  double seconds = std::chrono::duration<double>(now - caller.last).count();
  caller.last = now;
  double cap = static_cast<double>(caller.bytesPerSecond) / 8;
  caller.credit = std::min(caller.credit + seconds * caller.bytesPerSecond, cap);
  char buffer[4096];
  auto want = static_cast<std::size_t>(caller.credit);
  if (want == 0) return;
  ssize_t n = recv(caller.door.line, buffer, std::min(want, sizeof buffer), MSG_DONTWAIT);
  if (n > 0) {
    caller.seen.append(buffer, static_cast<std::size_t>(n));
    caller.credit -= static_cast<double>(n);
  }
}

// Where `needle` starts in what the caller has read after `from`, reading on
// at the rate until all of it has come.
std::size_t ReadUntil(SlowCaller& caller, const std::string& needle, std::size_t from) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
  for (;;) {
    std::size_t at = caller.seen.find(needle, from);
    if (at != std::string::npos) return at;
    if (Clock::now() > deadline) return std::string::npos;
    Step(caller);
  }
}

// Reads at the rate until the door has ended; returns its exit code.
int ReadUntilExit(SlowCaller& caller) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(caller.door.pid, &status, WNOHANG) == caller.door.pid) {
      caller.door.pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    Step(caller);
  }
  return -1;
}

// What is still queued for the caller once the door has gone.
std::size_t ReadTheRest(SlowCaller& caller) {
  std::size_t before = caller.seen.size();
  char buffer[4096];
  for (;;) {
    ssize_t n = recv(caller.door.line, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    caller.seen.append(buffer, static_cast<std::size_t>(n));
  }
  return caller.seen.size() - before;
}

// Every time the cursor goes to a prompt's place, a whole frame (or the
// blank that hides the prompt) follows: no frame is ever cut.
void ExpectWholeFrames(const std::string& seen, const std::string& place,
                       const FrameSequence& frames, const std::string& hidden) {
  for (std::size_t at = seen.find(place); at != std::string::npos; at = seen.find(place, at + 1)) {
    bool whole = seen.compare(at, hidden.size(), hidden) == 0;
    for (const std::string& frame : frames) whole = whole || seen.compare(at + place.size(), frame.size(), frame) == 0;
    EXPECT_TRUE(whole) << "cut at byte " << at;
  }
}

LinerWall WallFrom(const std::string& bytes) {
  std::array<uint8_t, kWallRecordSize> record{};
  std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), record.size()), record.begin());
  return DecodeWall(record);
}

struct PacedCase {
  const char* name;
  TestLine line;
  int bitsPerSecond;
};

void PrintTo(const PacedCase& c, std::ostream* out) {
  *out << c.name;
}

class PacedVisit : public testing::TestWithParam<PacedCase> {};

TEST_P(PacedVisit, AnswersAreNotQueuedBehindTheAnimation) {
  const PacedCase& c = GetParam();
  ConfigRecord record = DefaultConfig();
  SetConfigField(record, kLinerCount, MakeShortString(std::to_string(kShownLiners)));
  SetConfigField(record, kMaxLinerLength, MakeShortString(kMaxLength));
  SetConfigField(record, kMaxNameLength, MakeShortString(kMaxLength));
  TestBoard board = MakeTestBoard("paced", 0, "\x1b[2JWALL\r\n", WallBytes({}), record);
  WriteFileBytes(board.folder + "/DOOR32.SYS", "2\r\n3\r\n" + std::to_string(c.bitsPerSecond) +
                                                   "\r\nTest BBS\r\n1\r\nJane Caller\r\nJaneDoe\r\n"
                                                   "100\r\n60\r\n1\r\n1\r\n");
  const LinerConfig config = ParseConfig(record);
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.args = {"DOOR32.SYS"};
  launch.workFolder = board.folder;
  launch.line = c.line;
  launch.callerBufferBytes = kCallerBufferBytes;
  SlowCaller caller;
  caller.door = LaunchDoor(launch);
  caller.bytesPerSecond = static_cast<std::size_t>(c.bitsPerSecond / 10);
  const std::size_t oneSecond = caller.bytesPerSecond;

  ASSERT_NE(ReadUntil(caller, "ADD A LiNER", 0), std::string::npos);
  SendToLine(caller.door, "\rHi\r");
  std::string saveQuestion = AnsiGoto(config.savePromptCol, config.savePromptRow);
  std::size_t asked = ReadUntil(caller, saveQuestion + SavePromptFrames()[0], 0);
  ASSERT_NE(asked, std::string::npos);
  std::size_t answered = caller.seen.size();
  SendToLine(caller.door, "y");
  std::string signQuestion = AnsiGoto(config.authorPromptCol, config.authorPromptRow);
  std::size_t signAsked = ReadUntil(caller, signQuestion + AuthorPromptFrames()[0], answered);
  ASSERT_NE(signAsked, std::string::npos);
  EXPECT_LE(signAsked - answered, oneSecond) << "line time from the answer to the next question";
  SendToLine(caller.door, "h");
  std::string credits = AnsiGoto(config.creditsCol, config.creditsRow) + CreditsFrames()[0];
  ASSERT_NE(ReadUntil(caller, credits, signAsked), std::string::npos);
  SendToLine(caller.door, "x");
  EXPECT_EQ(ReadUntilExit(caller), 0);
  std::size_t rest = ReadTheRest(caller);
  EXPECT_LE(rest, 2 * oneSecond) << "still queued when the door ended";

  const std::string closing = "GLOBiX LiNER VERSiON 1.0 - BACK TO DA BOARD\r\n";
  EXPECT_EQ(caller.seen.compare(caller.seen.size() - closing.size(), closing.size(), closing), 0);
  ExpectWholeFrames(caller.seen, saveQuestion, SavePromptFrames(), HiddenSavePromptSend(config));
  ExpectWholeFrames(caller.seen, signQuestion, AuthorPromptFrames(), HiddenAuthorPromptSend(config));
  LinerWall wall = WallFrom(ReadFileBytes(board.wallPath()));
  EXPECT_EQ(wall.slots[kShownLiners - 1].text.text, "Hi");
  EXPECT_EQ(wall.slots[kShownLiners - 1].author.text, "JaneDoe");
  Dispose(caller.door);
}

INSTANTIATE_TEST_SUITE_P(SlowLines, PacedVisit,
                         testing::Values(PacedCase{"tcp_9600", TestLine::Tcp, 9600},
                                         PacedCase{"socket_pair_9600", TestLine::UnixSocket, 9600},
                                         PacedCase{"socket_pair_2400", TestLine::UnixSocket, 2400}),
                         [](const testing::TestParamInfo<PacedCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

// The door's channels in-process: the pump peeks without taking, SendText
// mirrors to both sides, each carrier check ends the door with its message,
// a key or a hang-up ends the animations' pause, and the caller's time left
// is warned of and ends the visit.
#include "door/console/console_channels.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "door/console/door_key.h"
#include "door/console/input_pump.h"
#include "door/console/visit_watch.h"
#include "system/program_exit.h"
#include "system/sysop_message.h"
#include "system/tick_clock.h"

namespace {

struct Channels {
  DoorConsole console;
  int caller = -1;
  int sysopKeys = -1;
  int screenRead = -1;
};

Channels OpenChannels(bool localMode) {
  Channels c;
  int line[2], keys[2], screen[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line), 0);
  EXPECT_EQ(pipe2(keys, O_CLOEXEC), 0);
  EXPECT_EQ(pipe2(screen, O_CLOEXEC | O_NONBLOCK), 0);
  c.caller = line[1];
  c.sysopKeys = keys[1];
  c.screenRead = screen[0];
  OpenSysopConsole(c.console.screen, screen[1]);
  OpenSysopKeyboard(c.console.keyboard, keys[0], TypedText::kCp437);
  EXPECT_TRUE(OpenCallerLine(c.console.line, line[0]));
  c.console.call.localMode = localMode;
  SetSysopMessageTarget(screen[1], false);
  return c;
}

// Whether a key waits on either side now, as the animations look: the pump
// with a tick already past, a gone caller told "CARRIER LOST!".
bool KeyWaiting(DoorConsole& console) {
  InputWatch now{true, false, CurrentTick(), HangUpWords::kCarrierLost};
  return NextInput(console, now).event != InputEvent::kDeadline;
}

std::string ReadAvailable(int fd) {
  std::string seen;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) seen.append(buffer, n);
  return seen;
}

}  // namespace

TEST(KeyWaiting, SeesAWaitingByteWithoutTakingIt) {
  Channels c = OpenChannels(false);
  EXPECT_FALSE(KeyWaiting(c.console));
  ASSERT_EQ(write(c.caller, "q", 1), 1);
  for (int i = 0; i < 100 && !KeyWaiting(c.console); ++i) usleep(1000);
  EXPECT_TRUE(KeyWaiting(c.console));
  EXPECT_TRUE(KeyWaiting(c.console));
  EXPECT_EQ(ReadDoorKey(c.console), 'q');
  EXPECT_FALSE(KeyWaiting(c.console));

  ASSERT_EQ(write(c.sysopKeys, "s", 1), 1);
  EXPECT_TRUE(KeyWaiting(c.console));
  EXPECT_EQ(ReadDoorKey(c.console), 's');
}

// The caller's keys come in with one read and are taken from the batch; the
// sysop's key that comes meanwhile still goes first once the door has shown
// something (an echo), as it does when both wait.
TEST(KeyWaiting, SysopKeyGoesFirstWhileTheCallersBatchLasts) {
  Channels c = OpenChannels(false);
  ASSERT_EQ(write(c.caller, "abc", 3), 3);
  for (int i = 0; i < 100 && !KeyWaiting(c.console); ++i) usleep(1000);
  EXPECT_EQ(ReadDoorKey(c.console), 'a');
  EXPECT_EQ(Unread(c.console.line.pending), "bc");
  ASSERT_EQ(write(c.sysopKeys, "s", 1), 1);
  SendText(c.console, "a");
  EXPECT_EQ(ReadDoorKey(c.console), 's');
  EXPECT_EQ(ReadDoorKey(c.console), 'b');
  EXPECT_EQ(ReadDoorKey(c.console), 'c');
}

TEST(KeyWaiting, LocalModeNeverPeeksTheLine) {
  Channels c = OpenChannels(true);
  ASSERT_EQ(write(c.caller, "q", 1), 1);
  usleep(10000);
  EXPECT_FALSE(KeyWaiting(c.console));
  EXPECT_FALSE(Holding(c.console.line.pending));
}

TEST(SendText, MirrorsToTheConsoleAndTheLine) {
  Channels c = OpenChannels(false);
  SendText(c.console, "\x1b[1;31;40mAB\xFE");
  EXPECT_EQ(ReadAvailable(c.screenRead), "\x1b[1;31;40mAB\xFE");
  char buffer[64];
  ssize_t n = read(c.caller, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "\x1b[1;31;40mAB\xFE");
}

TEST(SendText, LocalModeWritesTheConsoleOnly) {
  Channels c = OpenChannels(true);
  SendText(c.console, "local");
  EXPECT_EQ(ReadAvailable(c.screenRead), "local");
  fcntl(c.caller, F_SETFL, O_NONBLOCK);
  EXPECT_EQ(ReadAvailable(c.caller), "");
}

using CarrierDeathTest = ::testing::Test;

TEST(CarrierDeathTest, SendTextEndsWithBummerWhenTheCallerIsGone) {
  EXPECT_EXIT(
      {
        Channels c = OpenChannels(false);
        close(c.caller);
        SetSysopMessageTarget(2, false);
        SendText(c.console, "never seen");
      },
      ::testing::ExitedWithCode(0), "BUMMER! User hanged up on ya");
}

TEST(CarrierDeathTest, KeyWaitingEndsWithCarrierLost) {
  EXPECT_EXIT(
      {
        Channels c = OpenChannels(false);
        close(c.caller);
        SetSysopMessageTarget(2, false);
        KeyWaiting(c.console);
      },
      ::testing::ExitedWithCode(0), "CARRIER LOST!");
}

TEST(CarrierDeathTest, LocalCallIgnoresTheLine) {
  Channels c = OpenChannels(true);
  close(c.caller);
  SendText(c.console, "still here");
  EXPECT_FALSE(KeyWaiting(c.console));
}

// What ends a pause long before its time: a key on either side, the caller
// hanging up, or the host's hang-up signal. Each comes 50 ms into a pause of
// twenty seconds, and the pause must end well before its time.
struct PauseEnder {
  const char* name;
  void (*act)(Channels& c);
  const char* endsWith;  // the carrier message the door then ends with, "" for a key
};

const PauseEnder kPauseEnders[] = {
    {"caller's key", [](Channels& c) { (void)!write(c.caller, "y", 1); }, ""},
    {"sysop's key", [](Channels& c) { (void)!write(c.sysopKeys, "y", 1); }, ""},
    {"caller hangs up", [](Channels& c) { close(c.caller); }, "CARRIER LOST!"},
    {"host's SIGHUP", [](Channels&) { kill(getpid(), SIGHUP); }, "CARRIER LOST!"},
};

constexpr uint16_t kTwentySeconds = 2000;
constexpr auto kWellBefore = std::chrono::seconds(10);

// Whether the pause ended well before its time.
bool PauseEndedByActing(Channels& c, const PauseEnder& ender) {
  auto start = std::chrono::steady_clock::now();
  std::thread later([&] {
    usleep(50000);
    ender.act(c);
  });
  PauseForKey(c.console, kTwentySeconds);
  later.join();
  return std::chrono::steady_clock::now() - start < kWellBefore;
}

TEST(Pause, KeyOnEitherSideEndsIt) {
  for (const PauseEnder& ender : kPauseEnders) {
    if (ender.endsWith[0] != '\0') continue;
    Channels c = OpenChannels(false);
    EXPECT_TRUE(PauseEndedByActing(c, ender)) << ender.name;
    EXPECT_TRUE(KeyWaiting(c.console)) << ender.name;
    EXPECT_EQ(ReadDoorKey(c.console), 'y') << ender.name;
  }
}

TEST(CarrierDeathTest, HangUpEndsAPauseAndTheDoor) {
  for (const PauseEnder& ender : kPauseEnders) {
    if (ender.endsWith[0] == '\0') continue;
    EXPECT_EXIT(
        {
          alarm(60);
          InstallSignalHandlers();
          Channels c = OpenChannels(false);
          SetSysopMessageTarget(2, false);
          if (!PauseEndedByActing(c, ender)) _exit(4);
          KeyWaiting(c.console);
          _exit(3);
        },
        ::testing::ExitedWithCode(0), ender.endsWith)
        << ender.name;
  }
}

// A pause that runs its time out leaves the line and the keyboard known to be
// quiet, so the probes right after it ask the kernel nothing; the next frame's
// write ends that knowledge, and a key that came meanwhile is seen.
TEST(Pause, RunOutPauseKnowsQuietUntilTheNextWrite) {
  Channels c = OpenChannels(false);
  EXPECT_FALSE(PauseForKey(c.console, 2));
  EXPECT_FALSE(KeyWaiting(c.console));
  ASSERT_EQ(write(c.caller, "k", 1), 1);
  ASSERT_EQ(write(c.sysopKeys, "s", 1), 1);
  SendText(c.console, "frame");
  EXPECT_TRUE(SysopKeyWaiting(c.console));
  EXPECT_TRUE(LineByteWaiting(c.console.line));
}

namespace {

// The limit due now, handed to the watch as the input pump hands it on.
void ActOnDueLimit(DoorConsole& console) {
  DueLimit due = TakeDueLimit(console.limits, MonotonicMs());
  WatchVisit(console, due, WatchActionFor(console.limits, due, false, 0), std::nullopt);
}

}  // namespace

// The caller's minute of time left, its clock started in the past so nothing
// waits: half way the warning goes to the bottom row, a key neither stretches
// the time nor blanks that warning, and once the minute is gone the visit ends
// with the caller's words, the sysop's line and exit code 0.
TEST(TimeLeftDeathTest, AMinuteLeftIsWarnedHalfwayThenEndsTheVisit) {
  Channels c = OpenChannels(false);
  fcntl(c.caller, F_SETFL, O_NONBLOCK);
  c.console.limits = StartVisitLimits(0, 60, MonotonicMs() - 30'000);
  const long long endMs = c.console.limits.endMs;
  ActOnDueLimit(c.console);
  EXPECT_EQ(ReadAvailable(c.caller),
            LimitNoticeSend("30 seconds of your time left.", c.console.lastColors));
  ASSERT_TRUE(c.console.limits.timeWarned);
  // A key, noted as the input pump notes it, then handed to the watch.
  WatchAction keyAction = WatchActionFor(c.console.limits, DueLimit{}, true, MonotonicMs());
  WatchVisit(c.console, DueLimit{}, keyAction, DoorKey{'k'});
  EXPECT_EQ(c.console.limits.endMs, endMs);
  EXPECT_EQ(NextLimitEvent(c.console.limits).event, LimitEvent::kTimeUp);
  EXPECT_EQ(ReadAvailable(c.caller), "");  // a key does not take that warning down

  c.console.limits.endMs = MonotonicMs() - 1;  // the minute is over
  EXPECT_EXIT(
      {
        SetSysopMessageTarget(2, false);
        std::thread([&c] {  // a key soon after ends the goodbye's linger
          usleep(300000);
          (void)!write(c.caller, " ", 1);
        }).detach();
        ActOnDueLimit(c.console);
        _exit(3);
      },
      ::testing::ExitedWithCode(0), "Caller's time ran out, visit ended, nothing saved");
  EXPECT_TRUE(ReadAvailable(c.caller)
                  .ends_with("\x1b[0m\x1b[2J\x1b[HYour time is up: BACK TO DA BOARD\r\n"));
}

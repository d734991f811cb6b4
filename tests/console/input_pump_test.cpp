// The input pump over a real socket pair (the caller) and a pipe (the
// sysop's keyboard): which event it hands on when several things are there at
// once, what each kind of watch counts, and that its one wait ends for a
// byte or a visit limit falling due.
#include "door/console/input_pump.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>

#include "door/console/remote_keys.h"
#include "system/sysop_message.h"
#include "system/tick_clock.h"

namespace {

struct PumpRig {
  DoorConsole console;
  int caller = -1;  // the caller's end of the line
  int sysop = -1;   // write end of the keyboard pipe
};

void StartRig(PumpRig& rig, bool localMode) {
  int line[2];
  int keys[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line), 0);
  ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
  rig.caller = line[1];
  rig.sysop = keys[1];
  OpenSysopKeyboard(rig.console.keyboard, keys[0], TypedText::kCp437);
  ASSERT_TRUE(OpenCallerLine(rig.console.line, line[0]));
  rig.console.call.localMode = localMode;
}

void StopRig(PumpRig& rig) {
  for (int fd : {rig.caller, rig.sysop, rig.console.line.readFd, rig.console.keyboard.fd}) close(fd);
}

void Put(int fd, const std::string& bytes) {
  if (bytes.empty()) return;
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// A caller's minute of time left whose warning is already due.
VisitLimits WarningDue() {
  return StartVisitLimits(0, 60, MonotonicMs() - 31'000);
}

struct PumpCase {
  const char* name;
  std::string remote;  // the caller's bytes waiting
  std::string local;   // the sysop's keys waiting
  bool begun;          // an ESC from the caller is already in the decoder
  bool limitDue;
  bool keys;           // the watch counts the keyboard and a key begun
  bool limits;         // the watch counts the visit limits
  bool localMode;
  InputEvent expected;
};

const PumpCase kCases[] = {
    {"nothing there, the tick passed", "", "", false, false, true, true, false, InputEvent::kDeadline},
    {"a caller's byte", "a", "", false, false, true, true, false, InputEvent::kCallerBytes},
    {"a sysop's key", "", "b", false, false, true, true, false, InputEvent::kSysopKeys},
    {"the sysop's key before the caller's byte", "a", "b", false, false, true, true, false,
     InputEvent::kSysopKeys},
    {"a caller's key begun before the sysop's", "", "b", true, false, true, true, false,
     InputEvent::kCallerBytes},
    {"a limit due before any key", "a", "b", true, true, true, true, false, InputEvent::kVisitLimit},
    {"a limit not watched", "a", "", false, true, true, false, false, InputEvent::kCallerBytes},
    {"the rest of a key: not the sysop's keys", "", "b", true, false, false, false, false,
     InputEvent::kDeadline},
    {"the rest of a key: the caller's next byte", "[", "b", true, false, false, false, false,
     InputEvent::kCallerBytes},
    {"a local call never reads the line", "a", "", false, false, true, true, true,
     InputEvent::kDeadline},
};

TEST(InputPump, HandsOnWhatComesFirstInTheDoorsOrder) {
  for (const PumpCase& c : kCases) {
    PumpRig rig;
    StartRig(rig, c.localMode);
    Put(rig.caller, c.remote);
    Put(rig.sysop, c.local);
    if (c.begun) {
      rig.console.callerKeys = NewRemoteKeyDecoder(LineCharset::kCp437);
      RemoteKeyFeed(rig.console.callerKeys, 27);
    }
    if (c.limitDue) rig.console.limits = WarningDue();
    InputWatch watch{c.keys, c.limits, CurrentTick()};
    EXPECT_EQ(NextInput(rig.console, watch).event, c.expected) << c.name;
    StopRig(rig);
  }
}

// The key the pump makes of what came: the sysop's 0 and scan code fold into
// one key, wherever the scan code is held; the sysop's Escape begins a key
// that the caller's terminal may finish, and is 27 alone when nothing follows
// in time; the caller's sequences are decoded as their terminal sends them.
TEST(InputPump, MakesOneDoorKeyOfWhatCame) {
  struct KeyCase {
    const char* name;
    std::string remote;
    std::string local;
    std::optional<DoorKey> expected;
    std::string leftOnLine;  // the caller's bytes still held after the key
  };
  const KeyCase cases[] = {
      {"a sysop's letter", "", "x", 'x', ""},
      {"a sysop's cursor key", "", std::string("\0H", 2), KEY_LEFT_UP, ""},
      {"a sysop's 0 with its scan code on the line", "M", std::string("\0", 1), KEY_RIGHT, ""},
      {"a sysop's 0 alone", "", std::string("\0", 1), 0, ""},
      {"a sysop's key the door does not use", "", std::string("\0G", 2), std::nullopt, ""},
      {"the sysop's Escape finished by the caller", "[Aq", "\x1b", KEY_LEFT_UP, "q"},
      {"the sysop's Escape alone", "", "\x1b", 27, ""},
      {"a caller's cursor key, the next key held", "\x1b[Cz", "", KEY_RIGHT, "z"},
      {"a caller's Delete as Backspace", "\x7f", "", 8, ""},
  };
  for (const KeyCase& c : cases) {
    PumpRig rig;
    StartRig(rig, false);
    Put(rig.sysop, c.local);
    Put(rig.caller, c.remote);
    usleep(10'000);  // both sides' bytes arrived before the pump looks
    InputWatch watch{true, false, CurrentTick()};
    watch.makeKeys = true;
    Input input = NextInput(rig.console, watch);
    EXPECT_EQ(input.key, c.expected) << c.name;
    EXPECT_EQ(std::string(Unread(rig.console.line.pending)), c.leftOnLine) << c.name;
    StopRig(rig);
  }
}

// The visit's limits are fed from what the pump hands on: a key made restarts
// the idle count at the time of the look that saw it, and the event says what
// the watch is to do (take the idle warning down, show a warning, end the
// visit), so nothing above the pump asks the limits again.
TEST(InputPump, FeedsTheVisitLimitsWhatCame) {
  enum class Before { kNothing, kIdleWarningShown, kTimeWarningDue, kTimeUp };
  struct FeedCase {
    const char* name;
    std::string remote;
    Before before;
    WatchAction expected;
    bool idleCountRestarts;
  };
  const FeedCase cases[] = {
      {"a key, no warning up", "k", Before::kNothing, WatchAction::kNone, true},
      {"a key while the idle warning is up", "k", Before::kIdleWarningShown,
       WatchAction::kEraseNotice, true},
      {"a key the door does not use", "\x1b[1;5Q", Before::kIdleWarningShown, WatchAction::kNone,
       false},
      {"the time warning due", "", Before::kTimeWarningDue, WatchAction::kShowNotice, false},
      {"the time up", "", Before::kTimeUp, WatchAction::kEndVisit, false},
  };
  for (const FeedCase& c : cases) {
    PumpRig rig;
    StartRig(rig, false);
    Put(rig.caller, c.remote);
    usleep(10'000);
    long long startMs = MonotonicMs() - 1'000;
    VisitLimits& limits = rig.console.limits;
    limits = StartVisitLimits(600, 0, startMs);
    if (c.before == Before::kIdleWarningShown) limits.idleWarned = true;
    if (c.before == Before::kTimeWarningDue) limits = StartVisitLimits(0, 60, MonotonicMs() - 31'000);
    if (c.before == Before::kTimeUp) {
      limits = StartVisitLimits(0, 60, MonotonicMs() - 61'000);
      limits.timeWarned = true;
    }
    long long lastKeyBefore = limits.lastKeyMs;
    InputWatch watch{true, true, CurrentTick()};
    watch.makeKeys = true;
    Input input = NextInput(rig.console, watch);
    EXPECT_EQ(input.action, c.expected) << c.name;
    if (c.idleCountRestarts) {
      EXPECT_EQ(limits.lastKeyMs, input.seenMs) << c.name;
      EXPECT_FALSE(limits.idleWarned) << c.name;
    } else {
      EXPECT_EQ(limits.lastKeyMs, lastKeyBefore) << c.name;
    }
    StopRig(rig);
  }
}

// A caller who hung up as a limit fell due ends the door as a hang-up: the
// look at what is there comes before the limits, so the door does not warn or
// say goodbye to a line that is gone.
TEST(InputPumpDeathTest, AHangUpEndsTheDoorBeforeALimitDue) {
  PumpRig rig;
  StartRig(rig, false);
  rig.console.limits = WarningDue();
  close(rig.caller);
  rig.caller = -1;
  EXPECT_EXIT(
      {
        SetSysopMessageTarget(2, false);
        NextInput(rig.console, InputWatch{});
        _exit(3);
      },
      ::testing::ExitedWithCode(0), "BUMMER! User hanged up on ya");
  StopRig(rig);
}

// With no tick to end it, the one wait ends when the caller's byte comes, and
// when a visit limit falls due with nothing else arriving.
TEST(InputPump, OneWaitEndsForAByteOrALimitFallingDue) {
  PumpRig rig;
  StartRig(rig, false);
  std::thread later([&rig] {
    usleep(50'000);
    Put(rig.caller, "k");
  });
  EXPECT_EQ(NextInput(rig.console, InputWatch{}).event, InputEvent::kCallerBytes);
  later.join();
  EXPECT_EQ(TakeHeld(rig.console.line.pending), 'k');

  rig.console.limits = StartVisitLimits(0, 60, MonotonicMs() - 29'900);  // warning in 0.1 s
  EXPECT_EQ(NextInput(rig.console, InputWatch{}).event, InputEvent::kVisitLimit);
  StopRig(rig);
}

}  // namespace

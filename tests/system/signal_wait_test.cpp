// Signals as the host sends them: SIGHUP and SIGTERM are the caller hanging
// up and end any sleep, even one that had not begun when the signal came;
// SIGINT ends the program like Ctrl-C. Each runs in a child, since the flags
// last for the life of the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <time.h>

#include <string>

#include "system/caller_line.h"
#include "system/input_wait.h"
#include "system/program_exit.h"
#include "system/sysop_message.h"
#include "system/tick_clock.h"
#include "test_support.h"

namespace {

constexpr uint64_t kTicksPerMinute = 1092;

// Sends `signal` to this process after `ms`, from the kernel, while it sleeps.
void SignalLater(int signal, long ms) {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = signal;
  timer_t timer;
  CHILD_REQUIRE(timer_create(CLOCK_MONOTONIC, &event, &timer) == 0);
  itimerspec when{};
  when.it_value.tv_sec = ms / 1000;
  when.it_value.tv_nsec = (ms % 1000) * 1000000L;
  CHILD_REQUIRE(timer_settime(timer, 0, &when, nullptr) == 0);
}

// In a death-test child: the host's signal handling and a caller's line on a
// socket pair whose far end nobody reads; a stuck child ends by alarm.
CallerLine SocketLineInChild() {
  alarm(20);
  InstallSignalHandlers();
  int fds[2];
  CHILD_REQUIRE(socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0);
  CallerLine line;
  CHILD_REQUIRE(OpenCallerLine(line, fds[0]));
  return line;
}

TEST(SignalWait, HangupSignalIsCarrierLoss) {
  EXPECT_EXIT(
      {
        CallerLine line = SocketLineInChild();
        CHILD_REQUIRE(LineCarrierPresent(line));
        raise(SIGHUP);
        CHILD_REQUIRE(HangupSignalled());
        CHILD_REQUIRE(!LineCarrierPresent(line));
        CHILD_REQUIRE(LineReadByte(line) == 0);  // gives up instead of waiting
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The signal lands while a write to a caller who reads nothing waits, after
// part of it went out: the write still gives up instead of waiting on.
TEST(SignalWait, HangupSignalEndsAPartlyDoneWrite) {
  EXPECT_EXIT(
      {
        CallerLine line = SocketLineInChild();
        SignalLater(SIGHUP, 200);
        LineWrite(line, std::string(std::size_t{4} << 20, 'x'));  // far more than the socket holds
        CHILD_REQUIRE(line.hungUp);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SignalWait, SignalBeforeTheSleepEndsItOnceThenSleepsResume) {
  EXPECT_EXIT(
      {
        alarm(20);
        InstallSignalHandlers();
        raise(SIGTERM);  // lands while no one sleeps
        uint64_t farAway = CurrentTick() + 60 * kTicksPerMinute;
        SleepUntilTick(farAway);
        CHILD_REQUIRE(CurrentTick() < farAway);
        uint64_t near = CurrentTick() + 3;  // taken notice of: the next sleep lasts
        SleepUntilTick(near);
        CHILD_REQUIRE(CurrentTick() >= near);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SignalWait, SignalDuringASleepEndsIt) {
  EXPECT_EXIT(
      {
        alarm(20);
        InstallSignalHandlers();
        SignalLater(SIGHUP, 200);
        uint64_t farAway = CurrentTick() + 60 * kTicksPerMinute;
        SleepUntilTick(farAway);
        CHILD_REQUIRE(HangupSignalled());
        CHILD_REQUIRE(CurrentTick() < farAway);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SignalWait, WaitWithNothingToWatchSleepsUntilASignal) {
  EXPECT_EXIT(
      {
        alarm(20);
        InstallSignalHandlers();
        SignalLater(SIGTERM, 300);
        double wall = WallSeconds();
        double cpu = CpuSeconds();
        WaitForInput(nullptr, nullptr, -1);
        CHILD_REQUIRE(HangupSignalled());
        CHILD_REQUIRE(CpuSeconds() - cpu < 0.2 * (WallSeconds() - wall));
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SignalWait, InterruptEndsLikeCtrlC) {
  EXPECT_EXIT(
      {
        alarm(20);
        SetSysopMessageTarget(2, false);
        InstallSignalHandlers();
        SignalLater(SIGINT, 100);
        SleepUntilTick(CurrentTick() + 60 * kTicksPerMinute);
        _exit(0);
      },
      ::testing::ExitedWithCode(255), "\\^C\r\n");
}

}  // namespace

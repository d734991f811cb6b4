// Blocked signals read through a signalfd; see host_signals.h for why.
#include "tryout/host_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <initializer_list>

namespace {

sigset_t gMaskBefore;

sigset_t HostSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&set, s);
  return set;
}

}  // namespace

int OpenHostSignals() {
  signal(SIGPIPE, SIG_IGN);
  sigset_t set = HostSignalSet();
  if (sigprocmask(SIG_BLOCK, &set, &gMaskBefore) != 0) return -1;
  return signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
}

HostSignal TakeHostSignal(int signalFd) {
  signalfd_siginfo info{};
  if (read(signalFd, &info, sizeof info) != static_cast<ssize_t>(sizeof info))
    return HostSignal::None;
  return info.ssi_signo == SIGCHLD ? HostSignal::DoorEnded : HostSignal::Stop;
}

void GiveBackSignals() {
  signal(SIGPIPE, SIG_DFL);
  sigprocmask(SIG_SETMASK, &gMaskBefore, nullptr);
}

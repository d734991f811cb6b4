// Sleeping without losing a wake-up. A handler only sets flags, so a signal
// that lands between "check the flag" and "enter poll" would otherwise be
// slept through. The signals are blocked across the check and ppoll unblocks
// them atomically as it sleeps, so one that came in between ends the sleep at
// once. A signal that came while no one slept wakes the next sleep, once.
#include "platform/posix/signal_sleep.h"

#include <signal.h>

#include <cerrno>

#include "platform/posix/exit_internals.h"
#include "platform/program_exit.h"

WakeReason SleepPoll(pollfd* fds, nfds_t count, const timespec* timeout) {
  sigset_t wake;
  sigset_t previous;
  WakeSignalSet(wake);
  sigprocmask(SIG_BLOCK, &wake, &previous);
  WakeReason reason = WakeReason::Signal;
  if (!TakeSignalWake()) {
    int n = ppoll(fds, count, timeout, &previous);
    if (n > 0) reason = WakeReason::Ready;
    if (n == 0) reason = WakeReason::Timeout;
    if (n < 0 && errno != EINTR) reason = WakeReason::Ready;  // let the caller look for itself
    if (n < 0 && errno == EINTR) TakeSignalWake();
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  ActOnInterrupt();
  return reason;
}

WakeReason SleepPollMs(pollfd* fds, nfds_t count, int timeoutMs) {
  if (timeoutMs < 0) return SleepPoll(fds, count, nullptr);
  timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
  return SleepPoll(fds, count, &timeout);
}

// Sleeping without losing a wake-up. A handler sets its flag and writes a
// byte to the wake-up pipe, and every sleep polls the pipe's read end beside
// its own descriptors: a signal that lands between "check the flag" and
// "enter poll" leaves the pipe readable, so the sleep ends at once, and no
// signal mask is swapped around the sleep. A signal that came while no one
// slept wakes the next sleep, once.
#include "system/linux/signal_sleep.h"

#include <array>
#include <cerrno>

#include "system/linux/exit_internals.h"
#include "system/program_exit.h"

namespace {

// The most descriptors one sleep watches besides the pipe: the line and the
// keyboard, or the one descriptor of a write or a read.
constexpr nfds_t kMaxWatched = 4;

WakeReason Woken() {
  ActOnInterrupt();
  return WakeReason::Signal;
}

}  // namespace

WakeReason SleepPoll(pollfd* fds, nfds_t count, const timespec* timeout) {
  if (TakeSignalWake()) return Woken();
  std::array<pollfd, kMaxWatched + 1> watched{};
  if (count > kMaxWatched) count = kMaxWatched;
  for (nfds_t i = 0; i < count; ++i) watched[i] = fds[i];
  watched[count] = pollfd{SignalWakeFd(), POLLIN, 0};  // -1 before the handlers: ignored
  int n = ppoll(watched.data(), count + 1, timeout, nullptr);
  for (nfds_t i = 0; i < count; ++i) fds[i].revents = watched[i].revents;
  if (n < 0) {
    if (errno == EINTR) {
      TakeSignalWake();
      return Woken();
    }
    return WakeReason::Ready;  // let the caller look for itself
  }
  if (watched[count].revents != 0) {
    TakeSignalWake(true);
    return Woken();
  }
  return n == 0 ? WakeReason::Timeout : WakeReason::Ready;
}

WakeReason SleepPollMs(pollfd* fds, nfds_t count, int timeoutMs) {
  if (timeoutMs < 0) return SleepPoll(fds, count, nullptr);
  timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
  return SleepPoll(fds, count, &timeout);
}

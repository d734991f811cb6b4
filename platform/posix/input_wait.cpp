// The layer's one wait for input on either side. It sleeps in poll, and only
// on descriptors that can still deliver something: a line that hung up or a
// keyboard at end of file would report "ready" forever and make it spin.
#include "platform/input_wait.h"

#include <poll.h>

#include "platform/posix/signal_sleep.h"

namespace {

int Sooner(int timeoutMs, int otherMs) {
  if (otherMs < 0) return timeoutMs;
  if (timeoutMs < 0 || otherMs < timeoutMs) return otherMs;
  return timeoutMs;
}

bool SomethingWaiting(const CallerLine* line, const SysopKeyboard* keyboard) {
  if (line != nullptr && !line->pending.empty()) return true;
  if (keyboard != nullptr && (!keyboard->ready.empty() || KeyboardDeadlineMs(*keyboard) == 0)) {
    return true;
  }
  return false;
}

}  // namespace

void WaitForInput(CallerLine* line, SysopKeyboard* keyboard, int timeoutMs) {
  if (SomethingWaiting(line, keyboard)) return;
  pollfd fds[2];
  nfds_t count = 0;
  int timeout = timeoutMs;
  if (line != nullptr && !line->hungUp) {
    if (!line->inputEnded) fds[count++] = pollfd{line->readFd, POLLIN | POLLRDHUP, 0};
    if (line->kind == LineKind::SerialDevice) timeout = Sooner(timeout, kSerialRecheckMs);
  }
  if (keyboard != nullptr) {
    if (!keyboard->ended && keyboard->fd >= 0) fds[count++] = pollfd{keyboard->fd, POLLIN, 0};
    timeout = Sooner(timeout, KeyboardDeadlineMs(*keyboard));
  }
  SleepPollMs(fds, count, timeout);
}

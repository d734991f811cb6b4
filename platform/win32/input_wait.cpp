// The Windows layer's one wait for input on either side: it sleeps on the
// line's and the keyboard's handles (only those that can still deliver
// something) and the wake event, until one is set or the deadline passes.
#include "platform/input_wait.h"

#include "platform/win32/wait_handles.h"
#include "platform/win32/wake.h"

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
  HANDLE handles[2];
  DWORD count = 0;
  int timeout = timeoutMs;
  if (line != nullptr && !line->hungUp) {
    HANDLE h = line->inputEnded ? nullptr : LineWaitHandle(*line);
    if (h != nullptr) handles[count++] = h;
    if (line->kind == LineKind::SerialDevice) timeout = Sooner(timeout, kSerialRecheckMs);
  }
  if (keyboard != nullptr) {
    HANDLE h = keyboard->ended ? nullptr : KeyboardWaitHandle(*keyboard);
    if (h != nullptr) handles[count++] = h;
    timeout = Sooner(timeout, KeyboardDeadlineMs(*keyboard));
  }
  SleepOnHandles(handles, count, timeout);
}

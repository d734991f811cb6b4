// Sleeping without losing a wake-up. The control handler runs on a thread of
// its own, so it only sets flags and an auto-reset event; the sleeps wait on
// that event beside their own handles and look at the flags when they wake.
#include "system/windows/wake.h"

#include "system/program_exit.h"

HANDLE WakeEvent() {
  static HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return event;
}

WakeReason SleepOnHandles(const HANDLE* handles, DWORD count, int timeoutMs, DWORD* readyIndex) {
  HANDLE all[MAXIMUM_WAIT_OBJECTS];
  DWORD n = 0;
  for (DWORD i = 0; i < count && n + 1 < MAXIMUM_WAIT_OBJECTS; ++i) all[n++] = handles[i];
  all[n++] = WakeEvent();
  DWORD timeout = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
  DWORD result = WaitForMultipleObjects(n, all, FALSE, timeout);
  WakeReason reason = WakeReason::Ready;  // a failed wait: let the caller look for itself
  if (result == WAIT_TIMEOUT) reason = WakeReason::Timeout;
  if (result == WAIT_OBJECT_0 + n - 1) reason = WakeReason::Signal;
  if (readyIndex != nullptr) *readyIndex = result - WAIT_OBJECT_0;
  ActOnInterrupt();
  return reason;
}

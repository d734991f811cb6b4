// The Windows body of the layer's one wait: it sleeps on the line's and the
// keyboard's handles, the wake event and, for a tick deadline, the tick
// timer, until one is set or the timeout passes.
#include "system/input_arrival.h"
#include "system/tick_clock.h"
#include "system/windows/tick_timer.h"
#include "system/windows/wait_handles.h"
#include "system/windows/wake.h"

namespace {

constexpr long long kNsPerMs = 1000000;

int MsOf(long long ns) {
  return ns < 0 ? -1 : static_cast<int>(ns / kNsPerMs);
}

}  // namespace

WaitEnd SleepForInput(CallerLine* line, SysopKeyboard* keyboard, long long timeoutNs,
                      std::optional<uint64_t> tick) {
  HANDLE handles[3] = {};
  DWORD count = 0;
  HANDLE lineHandle = line != nullptr ? LineWaitHandle(*line) : nullptr;
  if (lineHandle != nullptr) handles[count++] = lineHandle;
  HANDLE keyboardHandle = keyboard != nullptr ? KeyboardWaitHandle(*keyboard) : nullptr;
  if (keyboardHandle != nullptr) handles[count++] = keyboardHandle;
  HANDLE timer = tick ? ArmTickTimer(*tick) : nullptr;
  if (tick && timer == nullptr) {
    timeoutNs = SoonerNs(timeoutNs, MillisecondsUntilTick(*tick) * kNsPerMs);
  }
  DWORD timerIndex = count;
  if (timer != nullptr) handles[count++] = timer;
  DWORD ready = count;
  WakeReason woke = SleepOnHandles(handles, count, MsOf(timeoutNs), &ready);
  // The wait reports the first handle set, so a fired timer means no input
  // was there to report before it.
  if (woke == WakeReason::Ready && timer != nullptr && ready == timerIndex) {
    woke = WakeReason::Timeout;
  }
  return WaitEndOf(woke);
}

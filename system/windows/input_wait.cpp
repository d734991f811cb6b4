// The Windows layer's one wait for input on either side: it sleeps on the
// line's and the keyboard's handles (only those that can still deliver
// something), the wake event and, for a tick deadline, the tick timer, until
// one is set or the deadline passes.
#include "system/input_wait.h"

#include "system/tick_clock.h"
#include "system/windows/tick_timer.h"
#include "system/windows/wait_handles.h"
#include "system/windows/wake.h"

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

// `timer`, when not null, is one more deadline: its firing counts as the time
// running out.
WaitEnd Wait(CallerLine* line, SysopKeyboard* keyboard, int timeoutMs, HANDLE timer) {
  if (line != nullptr) line->askedWhileHolding = false;  // a wait is time passing: ask again
  if (SomethingWaiting(line, keyboard)) return WaitEnd::kInput;
  HANDLE handles[3] = {};
  DWORD count = 0;
  HANDLE lineHandle = nullptr;
  HANDLE keyboardHandle = nullptr;
  if (line != nullptr && !line->hungUp) {
    lineHandle = line->inputEnded ? nullptr : LineWaitHandle(*line);
    if (lineHandle != nullptr) handles[count++] = lineHandle;
    if (line->kind == LineKind::SerialDevice) timeoutMs = Sooner(timeoutMs, kSerialRecheckMs);
  }
  if (keyboard != nullptr) {
    keyboardHandle = keyboard->ended ? nullptr : KeyboardWaitHandle(*keyboard);
    if (keyboardHandle != nullptr) handles[count++] = keyboardHandle;
    timeoutMs = Sooner(timeoutMs, KeyboardDeadlineMs(*keyboard));
  }
  DWORD timerIndex = count;
  if (timer != nullptr) handles[count++] = timer;
  DWORD ready = count;
  WakeReason woke = SleepOnHandles(handles, count, timeoutMs, &ready);
  // The wait reports the first handle set, so a fired timer means no input
  // was there to report before it.
  if (woke == WakeReason::Ready && timer != nullptr && ready == timerIndex) {
    woke = WakeReason::Timeout;
  }
  bool quiet = woke == WakeReason::Timeout;
  if (lineHandle != nullptr) line->quiet = quiet;
  if (keyboardHandle != nullptr) keyboard->quiet = quiet;
  switch (woke) {
    case WakeReason::Timeout: return WaitEnd::kDeadline;
    case WakeReason::Signal: return WaitEnd::kSignal;
    default: return WaitEnd::kInput;
  }
}

}  // namespace

WaitEnd WaitForInput(CallerLine* line, SysopKeyboard* keyboard, int timeoutMs) {
  return Wait(line, keyboard, timeoutMs, nullptr);
}

WaitEnd WaitForInputUntilTick(CallerLine* line, SysopKeyboard* keyboard, uint64_t tick) {
  HANDLE timer = ArmTickTimer(tick);
  if (timer == nullptr) return Wait(line, keyboard, MillisecondsUntilTick(tick), nullptr);
  return Wait(line, keyboard, -1, timer);
}

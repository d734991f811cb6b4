// The tick clock on Windows: the performance counter, and the sleep to a
// tick's start on a high-resolution waitable timer where the system has one
// (the default timer's 15.6 ms steps would jitter the animation's 55 ms tick),
// beside the wake event, so Ctrl-C or a closing console is never slept through.
#include "system/monotonic_ns.h"
#include "system/tick_clock.h"
#include "system/windows/tick_timer.h"
#include "system/windows/wake.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

HANDLE TickTimer() {
  static HANDLE timer = [] {
    HANDLE t = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                      TIMER_ALL_ACCESS);
    return t != nullptr ? t : CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }();
  return timer;
}

}  // namespace

HANDLE ArmTickTimer(uint64_t tick) {
  HANDLE timer = TickTimer();
  if (timer == nullptr) return nullptr;
  // A relative due time, in 100 ns steps, negative; 0 fires at once.
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>((NanosecondsUntilTick(tick) + 99) / 100);
  return SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE) ? timer : nullptr;
}

uint64_t MonotonicNs() {
  static const uint64_t perSecond = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<uint64_t>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  auto count = static_cast<uint64_t>(now.QuadPart);
  return count / perSecond * 1000000000u + count % perSecond * 1000000000u / perSecond;
}

bool SleepTowardTick(uint64_t tick) {
  HANDLE timer = ArmTickTimer(tick);
  WakeReason reason = timer != nullptr ? SleepOnHandles(&timer, 1, -1)
                                       : SleepOnHandles(nullptr, 0, MillisecondsUntilTick(tick));
  return reason == WakeReason::Signal;
}

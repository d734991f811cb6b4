// The tick clock on Windows: the performance counter, and the sleep to a
// tick's start on a high-resolution waitable timer where the system has one
// (the default timer's 15.6 ms steps would jitter the animation's 55 ms tick),
// beside the wake event, so Ctrl-C or a closing console is never slept through.
#include "platform/monotonic_ns.h"
#include "platform/program_exit.h"
#include "platform/tick_clock.h"
#include "platform/win32/wake.h"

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

void SleepUntilTick(uint64_t tick) {
  uint64_t start = TickStartNs(tick);
  for (;;) {
    uint64_t now = MonotonicNs();
    if (now >= start) return;
    // A relative due time, in 100 ns steps, negative.
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>((start - now + 99) / 100);
    HANDLE timer = TickTimer();
    WakeReason reason;
    if (timer != nullptr && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
      reason = SleepOnHandles(&timer, 1, -1);
    } else {
      reason = SleepOnHandles(nullptr, 0, MillisecondsUntilTick(tick));
    }
    // A hang-up cuts the sleep short so the door's next carrier check comes now.
    if (reason == WakeReason::Signal && HangupSignalled()) return;
  }
}

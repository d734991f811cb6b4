// The wait past a second on POSIX systems: nanosleep to the next whole second
// of CLOCK_REALTIME, then in short steps while time() still lags behind it.
#include "platform/second_wait.h"

#include <time.h>

#include <algorithm>

namespace {

constexpr long kStepNs = 2000000;  // 2 ms: the coarse clock's lag is a tick at most

}  // namespace

std::time_t SecondNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return std::max(std::time(nullptr), static_cast<std::time_t>(now.tv_sec));
}

void SleepPastSecond(std::time_t second) {
  timespec now{};
  while (clock_gettime(CLOCK_REALTIME, &now) == 0) {
    timespec rest{0, kStepNs};
    if (now.tv_sec <= second) {
      rest.tv_sec = second - now.tv_sec;
      rest.tv_nsec = 1000000000L - now.tv_nsec;
      if (rest.tv_nsec >= 1000000000L) rest.tv_nsec = 999999999L;
    } else if (std::time(nullptr) > second) {
      return;
    }
    nanosleep(&rest, nullptr);
  }
}

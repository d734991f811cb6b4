// The wait past a second on POSIX systems: nanosleep to the next whole second
// of CLOCK_REALTIME, until time() too says it has passed. glibc's time() reads
// the kernel's coarse clock, a tick behind CLOCK_REALTIME, and a tosser names
// its packets by time(): started on the fine clock alone, it could still be in
// the old second.
#include "system/second_wait.h"

#include <time.h>

#include <algorithm>

std::time_t SecondNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return std::max(std::time(nullptr), static_cast<std::time_t>(now.tv_sec));
}

void SleepPastSecond(std::time_t second) {
  while (std::time(nullptr) <= second) {
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return;
    timespec rest{0, 2000000L};  // past the boundary already: a tick for the coarse clock
    if (now.tv_sec <= second) {
      rest.tv_sec = second - now.tv_sec;
      rest.tv_nsec = 1000000000L - now.tv_nsec;
      if (rest.tv_nsec >= 1000000000L) rest = {rest.tv_sec + 1, 0};
    }
    nanosleep(&rest, nullptr);
  }
}

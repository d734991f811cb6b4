// The wait past a second on POSIX systems: nanosleep to the next whole second
// of CLOCK_REALTIME, again when a signal cut it short.
#include "platform/second_wait.h"

#include <time.h>

void SleepPastSecond(std::time_t second) {
  timespec now{};
  while (clock_gettime(CLOCK_REALTIME, &now) == 0 && now.tv_sec <= second) {
    timespec rest{0, 1000000000L - now.tv_nsec};
    if (now.tv_sec < second) rest.tv_sec = second - now.tv_sec;
    nanosleep(&rest, nullptr);
  }
}

// The wait past a second on Windows: the C library's clock is the only one
// asked, in short sleeps until it has passed the second.
#include "system/second_wait.h"

#include <windows.h>

std::time_t SecondNow() {
  return std::time(nullptr);
}

void SleepPastSecond(std::time_t second) {
  while (std::time(nullptr) <= second) Sleep(20);
}

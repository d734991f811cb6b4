// The wait past a second on Windows: Sleep in steps until the C library's
// clock has passed it.
#include "platform/second_wait.h"

#include <windows.h>

void SleepPastSecond(std::time_t second) {
  while (std::time(nullptr) <= second) Sleep(20);
}

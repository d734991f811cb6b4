// Standard streams a host left closed, the same on every system: each is held
// with the null device opened the other way round, so it still acts closed
// while no file the program opens can take its place. Whether one is missing,
// and the holding, are each body's (standard_stream_reports.h).
#include "system/standard_streams.h"

#include "system/standard_stream_reports.h"

void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (StandardStreamMissing(fd)) HoldWithNullDevice(fd, fd == 0);
  }
}

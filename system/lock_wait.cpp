// How long a save waits for the other nodes' lock: one setting for the whole
// program, the same on every system, read by each system's lock wait.
#include "system/shared_files.h"

namespace {

int gLockWaitMs = kDefaultLockWaitMs;

}  // namespace

void SetLockWaitMs(int ms) {
  gLockWaitMs = ms > 0 ? ms : kDefaultLockWaitMs;
}

int LockWaitMs() {
  return gLockWaitMs;
}

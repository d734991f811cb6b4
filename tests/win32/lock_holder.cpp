// Another node holding the wall's lock, for the end-to-end runs under Wine: it
// takes the lock as a door would, says so by making READYFILE, and lets go
// when RELEASEFILE appears (or after two minutes). Usage:
//   lock_holder LOCKFILE READYFILE RELEASEFILE
#include <windows.h>

#include <fstream>

#include "system/shared_files.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  SharedLock lock;
  if (LockSharedFile(argv[1], lock) != 0) return 1;
  std::ofstream(argv[2]) << "held\n";
  constexpr int kLongestHoldSteps = 2400;  // of 50 ms
  for (int step = 0; step < kLongestHoldSteps; ++step) {
    if (GetFileAttributesA(argv[3]) != INVALID_FILE_ATTRIBUTES) break;
    Sleep(50);
  }
  UnlockShared(lock);
  return 0;
}

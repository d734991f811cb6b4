// How long a save waits for the other nodes' lock, and the wait itself, the
// same on every system: the lock is asked for at once, and while another
// holds it in a blocking call (each body's, lock_reports.h); between the
// blocks the caller and the deadline are looked at, so the lock comes the
// moment its holder lets go and a hang-up or the deadline ends the wait;
// letting go of it; and the lock file's trial open.
#include <climits>

#include "system/hangup_watch.h"
#include "system/lock_reports.h"
#include "system/shared_files.h"
#include "system/tick_clock.h"

namespace {

int gLockWaitMs = kDefaultLockWaitMs;

long long LockDeadline() {
  return MonotonicMs() + LockWaitMs();
}

// A lock nobody holds is taken at once, so only a lock held elsewhere pays
// for setting up the checks between blocks.
int WaitForLock(const LockTarget& target, long long deadline) {
  if (CallerGone()) return ECANCELED;
  LockProgress progress;
  LockStep first = TakeLockAtOnce(target, progress);
  if (first.taken || first.err != 0) return first.err;
  BeginLockWait();
  int err = 0;
  for (;;) {
    if (CallerGone()) {
      err = ECANCELED;
      break;
    }
    long long left = deadline - MonotonicMs();
    if (left <= 0) {
      err = ETIMEDOUT;
      break;
    }
    LockStep step = BlockTowardLock(target, progress, left > INT_MAX ? INT_MAX : int(left));
    if (step.taken || step.err != 0) {
      err = step.err;
      break;
    }
  }
  EndLockWait();
  return err;
}

// A descriptor the lock opened for itself goes with it, and takes the lock
// along.
void DropLockTarget(const LockTarget& target) {
  if (target.ownsFd) CloseShared(target.fd);
}

int OpenError() {
  return errno != 0 ? errno : EIO;
}

int LockThrough(const LockTarget& target, long long deadline, SharedLock& lock) {
  if (target.fd < 0) return OpenError();
  int err = WaitForLock(target, deadline);
  if (err != 0) {
    DropLockTarget(target);
    return err;
  }
  lock = SharedLock{target.fd, target.ownsFd};
  return 0;
}

}  // namespace

void SetLockWaitMs(int ms) {
  gLockWaitMs = ms > 0 ? ms : kDefaultLockWaitMs;
}

int LockWaitMs() {
  return gLockWaitMs;
}

int LockSharedFile(const std::string& lockPath, SharedLock& lock) {
  long long deadline = LockDeadline();
  return LockThrough(OpenLockTarget(lockPath), deadline, lock);
}

int LockOpenFile(int fd, SharedLock& lock) {
  long long deadline = LockDeadline();
  return LockThrough(LockTargetOn(fd), deadline, lock);
}

int ProbeLockFile(const std::string& lockPath) {
  LockTarget target = OpenLockTarget(lockPath);
  if (target.fd < 0) return OpenError();
  DropLockTarget(target);
  return 0;
}

void UnlockShared(SharedLock& lock) {
  if (lock.fd < 0) return;
  if (lock.ownsFd) {
    CloseShared(lock.fd);
  } else {
    UnlockInPlace(lock.fd);
  }
  lock = SharedLock{};
}

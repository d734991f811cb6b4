// What each system's body does for a lock wait, for the rules in
// lock_wait.cpp that are the same on every system: the lock is asked for in
// a call that blocks, each block cut short after at most kLockCheckMs, so
// that the rules can look at the caller and the deadline between blocks. A
// body looks at neither.
#pragma once

#include <string>

inline constexpr int kLockCheckMs = 50;

// The descriptor a lock is taken through; fd -1, with errno saying why, when
// none could be opened.
struct LockTarget {
  int fd = -1;
  bool writable = false;  // open for writing as well
  bool ownsFd = false;    // the lock's own descriptor, closed when the lock goes
};

// The lock file at `lockPath`, opened (created where this user may) as
// LockSharedFile describes.
LockTarget OpenLockTarget(const std::string& lockPath);

// The lock of a file already open for reading and writing.
LockTarget LockTargetOn(int fd);

// Lets go of the lock taken through `fd`, a descriptor its holder keeps open.
// (A lock with a descriptor of its own goes when that is closed.)
void UnlockInPlace(int fd);

// What a wait has taken so far and keeps between its blocks.
struct LockProgress {
  bool firstPartHeld = false;  // where a lock is taken in two parts
};

struct LockStep {
  bool taken = false;  // the whole lock is held
  int err = 0;         // the errno that ends the wait
};

// Asks for the lock without waiting: taken, or an error, or neither when
// another holds it.
LockStep TakeLockAtOnce(const LockTarget& target, LockProgress& progress);

// Around one wait's blocks: what cuts each block short is set up and taken down.
void BeginLockWait();
void EndLockWait();

// Blocks toward the lock for at most kLockCheckMs and `msLeft`: taken, or an
// error, or neither when the block was cut short (by the check, a signal).
LockStep BlockTowardLock(const LockTarget& target, LockProgress& progress, int msLeft);

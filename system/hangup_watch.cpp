// The one watched line and the hang-up test the layer's other waits share,
// and what a write loop does between its passes.
#include "system/hangup_watch.h"

#include "system/program_exit.h"

namespace {

CallerLine* gWatched = nullptr;

}  // namespace

void WatchCallerLine(CallerLine* line) {
  gWatched = line;
}

int WatchedLineFd() {
  if (gWatched == nullptr || gWatched->hungUp || gWatched->inputEnded) return -1;
  return gWatched->readFd;
}

// These waits are waits of their own (a lock, a stalled console): what the
// line's last probe knew is old by now, so the kernel is asked afresh, even
// while keys the caller typed ahead are held unread.
bool CallerGone() {
  if (HangupSignalled()) return true;
  if (gWatched == nullptr) return false;
  gWatched->quiet = false;
  gWatched->askedWhileHolding = false;
  return !LineCarrierPresent(*gWatched);
}

// A signal that comes once some bytes are out shows as a short count, not an
// interruption, so it is looked for after every pass.
bool WriteMayGoOn(const WriteTarget& target, bool bytesLeft) {
  ActOnInterrupt();
  return !(bytesLeft && target.stopOnHangup && CallerGone());
}

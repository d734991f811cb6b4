// The one watched line and the hang-up test the layer's other waits share.
#include "platform/hangup_watch.h"

#include "platform/program_exit.h"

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

bool CallerGone() {
  if (HangupSignalled()) return true;
  return gWatched != nullptr && !LineCarrierPresent(*gWatched);
}

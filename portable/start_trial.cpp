// Whether a trial of the start-up is open; one flag for the whole program.
#include "portable/start_trial.h"

namespace {

bool gTrialOpen = false;

}  // namespace

void OpenStartTrial() {
  gTrialOpen = true;
}

void CloseStartTrial() {
  gTrialOpen = false;
}

bool StartTrialOpen() {
  return gTrialOpen;
}

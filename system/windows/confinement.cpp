// Confinement on Windows: not built here. The program runs with the rights it
// was started with, and says so.
#include "system/confinement.h"

Confinement ConfineProcess(const ConfinementPlan&) {
  Confinement done;
  done.missing = "confinement is not supported on Windows";
  return done;
}

// Confinement on Linux: no new privileges first (Landlock and seccomp need
// it), then the file rules, then the filter of system calls, which also
// shuts the door on the Landlock calls themselves. Each step that this
// system refused is said, for the log.
#include "system/confinement.h"

#include <sys/prctl.h>

#include <cerrno>

#include "system/linux/confinement_parts.h"

Confinement ConfineProcess(const ConfinementPlan& plan) {
  Confinement done;
  done.noNewPrivileges = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
  if (!done.noNewPrivileges) {
    done.missing = "this system refused no_new_privs: the program runs unconfined";
    return done;
  }
  done.landlockAbi = RestrictFilesWithLandlock(plan.folders);
  if (done.landlockAbi == 0) {
    done.missing = "this kernel has no Landlock: file access is not limited";
  } else if (done.landlockAbi < 0) {
    done.missing = "Landlock refused the file rules: file access is not limited";
    done.landlockAbi = 0;
  }
  done.systemCalls = FilterSystemCalls();
  if (!done.systemCalls) {
    if (!done.missing.empty()) done.missing += "; ";
    done.missing +=
        "this kernel refused the seccomp filter: programs and connections are not refused";
  }
  return done;
}

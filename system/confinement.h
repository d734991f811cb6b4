// Confinement: once a program has opened what it needs, it gives up what it
// never will, so a caller who took it over could do little with it: start a
// program, open a network connection, trace another process, gain a
// privilege, or touch a file outside the folders named here. On Linux this is
// no_new_privs, Landlock and a seccomp filter; refused calls fail with
// EPERM or EACCES, they never kill the program mid-save.
#pragma once

#include <string>
#include <vector>

struct ConfinementPlan {
  // Folders whose files (and only those, with what lies beneath) may still be
  // read, written, created, renamed and removed. Empty entries are skipped.
  std::vector<std::string> folders;
};

struct Confinement {
  bool noNewPrivileges = false;  // no program it could start gains a privilege
  bool systemCalls = false;      // the filter of system calls is in place
  int landlockAbi = 0;           // the kernel's Landlock ABI used for the file rules; 0: none
  std::string missing;           // what this system could not take away, for the log; empty: all
};

Confinement ConfineProcess(const ConfinementPlan& plan);

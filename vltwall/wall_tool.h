// vltwall's commands on the wall's data folder: list, remove, history, html,
// backup and restore.
// Every problem is said on standard error and gives a non-zero exit code;
// only remove and restore change the wall file, and a problem found before
// either writes leaves it as it was.
//   exit 0  done
//   exit 1  a file is missing, unreadable or cut short (VLTLINER.CFG,
//           LINEDATA.DAT, LINESCRN.ANS), an archive that is no backup
//   exit 2  a command line vltwall cannot use, a slot that is not shown
//   other   the system's error number of a failed write or of the lock
#pragma once

// Runs the command line and returns the exit code.
int RunWallTool(int argc, char** argv);

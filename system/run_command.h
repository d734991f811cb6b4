// Running a command line the sysop configured (a tosser's run after an
// export) through the system's shell, waiting for it to end.
#pragma once

#include <string>

struct CommandRun {
  int error = 0;       // errno when the shell could not be started, else 0
  int exitCode = 0;    // the command's exit code (128 + the signal that ended it)
};

// Runs `command` with standard input from nothing and its output on the
// program's standard error, so it never writes into a report on standard
// output.
CommandRun RunShellCommand(const std::string& command);

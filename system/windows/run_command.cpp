// A shell command on Windows: the C library's system(), which runs it through
// cmd.exe and waits.
#include "system/run_command.h"

#include <cerrno>
#include <cstdlib>

CommandRun RunShellCommand(const std::string& command) {
  CommandRun run;
  errno = 0;
  int status = std::system(command.c_str());
  if (status == -1) run.error = errno != 0 ? errno : ENOENT;
  else run.exitCode = status;
  return run;
}

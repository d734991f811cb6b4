// A shell command on POSIX systems: /bin/sh -c in a child whose standard
// input is /dev/null and whose standard output is our standard error.
#include "system/run_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

CommandRun RunShellCommand(const std::string& command) {
  CommandRun run;
  pid_t child = fork();
  if (child < 0) {
    run.error = errno;
    return run;
  }
  if (child == 0) {
    int nothing = open("/dev/null", O_RDONLY);
    if (nothing >= 0) dup2(nothing, 0);
    dup2(2, 1);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      run.error = errno;
      return run;
    }
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) run.exitCode = 128 + WTERMSIG(status);
  return run;
}

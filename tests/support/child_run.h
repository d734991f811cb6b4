// Runs a piece of a test in a forked child, for code that may end the program:
// its exit code and everything it wrote on standard output and error. The
// child runs in the C locale, so the sysop's messages it writes to the pipe
// are CP437 whatever the locale the tests were started in.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

struct ChildResult {
  int exitCode = -1;  // 128 + signal when killed
  std::string output;
};

template <typename Body>
ChildResult RunInChild(Body body) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    setenv("LC_ALL", "C", 1);
    body();
    _exit(0);
  }
  close(fds[1]);
  ChildResult result;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

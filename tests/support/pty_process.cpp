// The pseudo-terminal harness: forkpty with the requested window size, folder,
// environment and user, then reads and writes on the master side with poll.
// A read of EIO means the program closed its side; the output is then whole.
#include "tests/support/pty_process.h"

#include "tests/support/program_exec.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

[[noreturn]] void ExecChild(const PtyLaunch& launch) {
  if (!launch.workFolder.empty() && chdir(launch.workFolder.c_str()) != 0) _exit(126);
  if (launch.runAs && (setgid(*launch.runAs) != 0 || setuid(*launch.runAs) != 0)) _exit(126);
  std::vector<std::string> envText;
  for (const auto& [name, value] : launch.env) envText.push_back(name + "=" + value);
  ExecProgram(launch.program, launch.args, envText);
}

// False once the program's side is closed.
bool ReadAvailable(PtyProcess& process, int timeoutMs) {
  pollfd p{process.master, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return true;
  char buffer[4096];
  const ssize_t n = read(process.master, buffer, sizeof buffer);
  if (n > 0) {
    process.output.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  return n < 0 && (errno == EINTR || errno == EAGAIN);
}

bool Reap(PtyProcess& process, int flags) {
  int status = 0;
  if (process.pid < 0) return true;
  if (waitpid(process.pid, &status, flags) != process.pid) return false;
  process.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  process.pid = -1;
  return true;
}

}  // namespace

PtyProcess StartInPty(const PtyLaunch& launch) {
  PtyProcess process;
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(launch.cols);
  ws.ws_row = static_cast<unsigned short>(launch.rows);
  process.pid = forkpty(&process.master, nullptr, nullptr, &ws);
  if (process.pid == 0) ExecChild(launch);
  if (process.pid < 0) std::perror("forkpty");
  return process;
}

void TypeKeys(PtyProcess& process, std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t n = write(process.master, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ReadOutput(PtyProcess& process, int timeoutMs) {
  if (process.master >= 0) ReadAvailable(process, timeoutMs);
}

bool WaitForOutput(PtyProcess& process, std::string_view needle, int timeoutMs, std::size_t from) {
  const long long deadline = NowMs() + timeoutMs;
  for (;;) {
    if (process.output.size() > from && process.output.find(needle, from) != std::string::npos) {
      return true;
    }
    const long long left = deadline - NowMs();
    if (left <= 0 || process.master < 0) return false;
    if (!ReadAvailable(process, static_cast<int>(left))) return false;
  }
}

int WaitForExit(PtyProcess& process, int timeoutMs) {
  const long long deadline = NowMs() + timeoutMs;
  bool open = process.master >= 0;
  while (!Reap(process, WNOHANG)) {
    const long long left = deadline - NowMs();
    if (left <= 0) {
      StopPty(process);
      return -1;
    }
    if (open) {
      open = ReadAvailable(process, static_cast<int>(std::min(left, 50LL)));
    } else {
      usleep(10000);
    }
  }
  // Whatever the program wrote just before it ended is still in the master.
  while (open) {
    pollfd p{process.master, POLLIN, 0};
    open = poll(&p, 1, 0) > 0 && ReadAvailable(process, 0);
  }
  return process.exitCode;
}

void StopPty(PtyProcess& process) {
  if (process.pid > 0) {
    kill(process.pid, SIGKILL);
    Reap(process, 0);
  }
  if (process.master >= 0) close(process.master);
  process.master = -1;
}

// The host's side of a door run, for end-to-end tests.
#include "tests/support/door_process.h"

#include "tests/support/program_exec.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + strerror(errno));
}

void SetBuffers(int fd, int bytes) {
  if (bytes <= 0) return;
  Check(setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) == 0 &&
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0,
        "setsockopt");
}

// A connected loopback TCP pair: [0] the door's end, [1] the caller's, whose
// buffers are set before it connects so the window it offers follows them.
void TcpPair(int fds[2], int callerBufferBytes) {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  Check(listener >= 0, "socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Check(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0, "bind");
  Check(listen(listener, 1) == 0, "listen");
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  fds[1] = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  SetBuffers(fds[1], callerBufferBytes);
  Check(connect(fds[1], reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0, "connect");
  fds[0] = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  Check(fds[0] >= 0, "accept");
  close(listener);
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Moves `fd` to exactly `target` in the child, without close-on-exec.
void PlaceDescriptor(int fd, int target) {
  if (fd == target) {
    fcntl(fd, F_SETFD, 0);
  } else {
    dup2(fd, target);
  }
}

[[noreturn]] void ExecDoor(const DoorLaunch& launch, int lineFd, int in, int out, int err) {
  // Descriptors 0-3 are rebuilt from copies above 9 so that none is
  // overwritten before it has been placed.
  int inCopy = fcntl(in, F_DUPFD_CLOEXEC, 10);
  int outCopy = fcntl(out, F_DUPFD_CLOEXEC, 10);
  int errCopy = fcntl(err, F_DUPFD_CLOEXEC, 10);
  int lineCopy = lineFd >= 0 ? fcntl(lineFd, F_DUPFD_CLOEXEC, 10) : -1;
  PlaceDescriptor(inCopy, 0);
  PlaceDescriptor(outCopy, 1);
  PlaceDescriptor(errCopy, 2);
  if (lineCopy >= 0) PlaceDescriptor(lineCopy, launch.lineFd);
  for (int fd : launch.closedStreams) close(fd);
  if (!launch.workFolder.empty() && chdir(launch.workFolder.c_str()) != 0) _exit(121);
  for (const auto& [target, path] : launch.openFiles) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) _exit(123);
    PlaceDescriptor(fd, target);
  }
  if (launch.umask >= 0) umask(static_cast<mode_t>(launch.umask));
  if (launch.user != 0 && geteuid() == 0) {
    if (setgroups(launch.groups.size(), launch.groups.data()) != 0 || setgid(launch.group) != 0 ||
        setuid(launch.user) != 0) {
      _exit(122);
    }
  }
  std::vector<std::string> envText = {"PATH=/usr/bin:/bin"};
  for (const auto& [key, value] : launch.env) envText.push_back(key + "=" + value);
  signal(SIGPIPE, SIG_DFL);
  ExecProgram(launch.program, launch.args, envText);
}

// Reads what is there on `fd` into `seen`; closes it at end of file.
void Drain(int& fd, std::string& seen) {
  char buffer[4096];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    seen.append(buffer, static_cast<std::size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    close(fd);
    fd = -1;
  }
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the door is gone; the test sees it from the exit code
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool Reap(DoorProcess& door, int flags) {
  if (door.pid < 0) return true;
  int status = 0;
  pid_t r = waitpid(door.pid, &status, flags);
  if (r != door.pid) return false;
  door.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  door.pid = -1;
  return true;
}

bool WaitFor(DoorProcess& door, std::string& seen, std::string_view needle, int timeoutMs,
             std::size_t from) {
  long long deadline = NowMs() + timeoutMs;
  for (;;) {
    if (seen.size() > from && seen.find(needle, from) != std::string::npos) return true;
    long long left = deadline - NowMs();
    if (left <= 0) return false;
    Pump(door, static_cast<int>(left));
    if (door.line < 0 && door.console < 0 && door.errors < 0) {
      return seen.find(needle, from) != std::string::npos;
    }
  }
}

// The door's standard output as [1], the test's end of it (or -1) as [0].
void OpenOutput(const DoorLaunch& launch, int out[2]) {
  switch (launch.output) {
    case TestOutput::Pipe:
      Check(pipe2(out, O_CLOEXEC) == 0, "pipe");
      return;
    case TestOutput::Socket:
      Check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out) == 0, "socketpair");
      return;
    case TestOutput::DevNull:
      out[1] = open("/dev/null", O_WRONLY | O_CLOEXEC);
      break;
    case TestOutput::File:
      out[1] = open((launch.workFolder + "/console.out").c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      break;
  }
  Check(out[1] >= 0, "open");
  out[0] = -1;
}

}  // namespace

DoorProcess LaunchDoor(const DoorLaunch& launch) {
  // The door may end before the test has sent it every key; a write to its
  // closed keyboard or line must fail, not kill the test.
  signal(SIGPIPE, SIG_IGN);
  int lineFds[2] = {-1, -1};
  if (launch.line == TestLine::UnixSocket) {
    Check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, lineFds) == 0, "socketpair");
    SetBuffers(lineFds[1], launch.callerBufferBytes);
  } else if (launch.line == TestLine::Tcp) {
    TcpPair(lineFds, launch.callerBufferBytes);
  }
  int in[2], out[2], err[2];
  OpenOutput(launch, out);
  Check(pipe2(err, O_CLOEXEC) == 0, "pipe");
  if (launch.keyboard) {
    Check(pipe2(in, O_CLOEXEC) == 0, "pipe");
  } else {
    in[0] = open("/dev/null", O_RDONLY | O_CLOEXEC);
    in[1] = -1;
  }
  if (launch.callerGone && lineFds[1] >= 0) {
    close(lineFds[1]);
    lineFds[1] = -1;
  }
  pid_t pid = fork();
  Check(pid >= 0, "fork");
  if (pid == 0) ExecDoor(launch, lineFds[0], in[0], out[1], err[1]);
  DoorProcess door;
  door.pid = pid;
  door.line = lineFds[1];
  door.keyboard = in[1];
  door.console = out[0];
  door.errors = err[0];
  for (int fd : {lineFds[0], in[0], out[1], err[1]}) {
    if (fd >= 0) close(fd);
  }
  return door;
}

void SendToLine(DoorProcess& door, std::string_view bytes) {
  if (door.line >= 0) WriteAll(door.line, bytes);
}

void SendToKeyboard(DoorProcess& door, std::string_view bytes) {
  if (door.keyboard >= 0) WriteAll(door.keyboard, bytes);
}

void CloseKeyboard(DoorProcess& door) {
  if (door.keyboard >= 0) close(door.keyboard);
  door.keyboard = -1;
}

void HangUpLine(DoorProcess& door) {
  if (door.line >= 0) close(door.line);
  door.line = -1;
}

void Pump(DoorProcess& door, int timeoutMs) {
  pollfd fds[3];
  std::string* seen[3];
  int* owners[3];
  int count = 0;
  auto add = [&](int& fd, std::string& s) {
    if (fd < 0) return;
    fds[count] = {fd, POLLIN, 0};
    seen[count] = &s;
    owners[count] = &fd;
    ++count;
  };
  add(door.line, door.lineSeen);
  add(door.console, door.consoleSeen);
  add(door.errors, door.errorsSeen);
  if (count == 0) return;
  if (poll(fds, count, timeoutMs) <= 0) return;
  for (int i = 0; i < count; ++i) {
    if (fds[i].revents) Drain(*owners[i], *seen[i]);
  }
}

bool WaitForLine(DoorProcess& door, std::string_view needle, int timeoutMs, std::size_t from) {
  return WaitFor(door, door.lineSeen, needle, timeoutMs, from);
}

bool WaitForConsole(DoorProcess& door, std::string_view needle, int timeoutMs, std::size_t from) {
  return WaitFor(door, door.consoleSeen, needle, timeoutMs, from);
}

int WaitForExitAnswering(DoorProcess& door, std::string_view shown, std::string_view key,
                         int timeoutMs) {
  long long deadline = NowMs() + timeoutMs;
  while (!Reap(door, WNOHANG) && NowMs() < deadline) {
    Pump(door, 20);
    if (door.lineSeen.find(shown) != std::string::npos) {
      SendToLine(door, key);
      break;
    }
  }
  return WaitForExit(door, static_cast<int>(std::max<long long>(deadline - NowMs(), 1)));
}

int WaitForExit(DoorProcess& door, int timeoutMs) {
  long long deadline = NowMs() + timeoutMs;
  while (!Reap(door, WNOHANG)) {
    long long left = deadline - NowMs();
    if (left <= 0) {
      kill(door.pid, SIGKILL);
      Reap(door, 0);
      return -1;
    }
    if (door.console < 0 && door.errors < 0 && door.line < 0) {
      struct timespec pause = {0, 5 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    } else {
      Pump(door, static_cast<int>(std::min<long long>(left, 50)));
    }
  }
  // Whatever was still in the pipes after the exit.
  for (int i = 0; i < 100 && (door.console >= 0 || door.errors >= 0 || door.line >= 0); ++i) {
    std::size_t before = door.lineSeen.size() + door.consoleSeen.size() + door.errorsSeen.size();
    Pump(door, 20);
    if (before == door.lineSeen.size() + door.consoleSeen.size() + door.errorsSeen.size()) {
      break;
    }
  }
  return door.exitCode;
}

void Dispose(DoorProcess& door) {
  if (door.pid > 0) {
    kill(door.pid, SIGKILL);
    Reap(door, 0);
  }
  for (int* fd : {&door.line, &door.keyboard, &door.console, &door.errors}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

long CpuMilliseconds(const DoorProcess& door) {
  std::ifstream stat("/proc/" + std::to_string(door.pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
}

ProgramRun RunProgramToEnd(const std::string& program, std::vector<std::string> args,
                           const std::string& workFolder, int timeoutMs) {
  DoorLaunch launch;
  launch.program = program;
  launch.args = std::move(args);
  launch.workFolder = workFolder;
  launch.line = TestLine::None;
  launch.keyboard = false;
  DoorProcess process = LaunchDoor(launch);
  ProgramRun run;
  run.code = WaitForExit(process, timeoutMs);
  run.out = process.consoleSeen;
  run.err = process.errorsSeen;
  Dispose(process);
  return run;
}

std::string ProcessStatusField(pid_t pid, const std::string& field) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(field + ":", 0) != 0) continue;
    std::size_t start = line.find_first_not_of(" \t", field.size() + 1);
    return start == std::string::npos ? "" : line.substr(start);
  }
  return "";
}

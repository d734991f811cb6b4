// What the system layer's tests share: a pipe that closes itself, reading what a
// peer received, and the clocks that show whether a wait slept or spun.
#pragma once

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <string>

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() {
    if (read >= 0) close(read);
    read = -1;
  }
  void CloseWrite() {
    if (write >= 0) close(write);
    write = -1;
  }
  // Everything written, once the write end is closed.
  std::string Drain() {
    CloseWrite();
    std::string got;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(read, buffer, sizeof buffer)) > 0) got.append(buffer, n);
    return got;
  }
};

// Reads until `count` bytes came, the peer closed, or 5 s passed without any.
inline std::string ReadCount(int fd, std::size_t count) {
  std::string got;
  while (got.size() < count) {
    pollfd in{fd, POLLIN, 0};
    if (poll(&in, 1, 5000) <= 0) break;
    char buffer[256];
    ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, count - got.size()));
    if (n <= 0) break;
    got.append(buffer, n);
  }
  return got;
}

inline void WriteString(int fd, std::string_view bytes) {
  ssize_t n = ::write(fd, bytes.data(), bytes.size());
  (void)n;
}

inline double SecondsOn(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

inline double WallSeconds() {
  return SecondsOn(CLOCK_MONOTONIC);
}
inline double CpuSeconds() {
  return SecondsOn(CLOCK_PROCESS_CPUTIME_ID);
}

// Inside a death-test child: a failed condition is told on standard error and
// ends the child with exit code 1 (the test expects 0).
#define CHILD_REQUIRE(condition)                                   \
  do {                                                             \
    if (!(condition)) {                                            \
      const char kText[] = "child check failed: " #condition "\n"; \
      ssize_t ignored = ::write(2, kText, sizeof kText - 1);       \
      (void)ignored;                                               \
      _exit(1);                                                    \
    }                                                              \
  } while (0)

// The floor an animating door is measured against: a program that does only
// what a frame needs. It sleeps in one wait on the caller's line and the
// keyboard until the next tick of the door's clock (1193180/65536 a second),
// then writes the frame to the console and sends it to the line.
//
//   bench_frame_floor FD FRAME   the line on descriptor FD, FRAME the bytes
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A tick is 16384/298295 s (65536/1193180 in lowest terms). Ticks are counted
// from the monotonic clock's zero, as the door counts them, so every copy
// wakes on the same boundaries the doors do.
constexpr uint64_t kTickNum = 16384ULL * 1000000000ULL;  // nanoseconds ...
constexpr uint64_t kTickDen = 298295;                    // ... per this many ticks

uint64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000ULL + static_cast<uint64_t>(now.tv_nsec);
}

// x * num / den without the full product, as the door's clock computes it.
uint64_t ScaleDown(uint64_t x, uint64_t num, uint64_t den) {
  return x / den * num + x % den * num / den;
}
uint64_t ScaleUp(uint64_t x, uint64_t num, uint64_t den) {
  return x / den * num + (x % den * num + den - 1) / den;
}

uint64_t NextTickStartNs() {
  uint64_t tick = ScaleDown(NowNs(), kTickDen, kTickNum);
  return ScaleUp(tick + 1, kTickNum, kTickDen);
}

// Reads and drops what arrived; false when the descriptor has ended.
bool Drain(int fd) {
  char buffer[4096];
  return read(fd, buffer, sizeof buffer) > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  int line = std::atoi(argv[1]);
  const char* frame = argv[2];
  std::size_t size = std::strlen(frame);
  uint64_t next = NextTickStartNs();
  for (;;) {
    uint64_t now = NowNs();
    uint64_t left = next > now ? next - now : 0;
    timespec timeout{static_cast<time_t>(left / 1000000000LL), static_cast<long>(left % 1000000000LL)};
    pollfd fds[2] = {{line, POLLIN, 0}, {0, POLLIN, 0}};
    if (ppoll(fds, 2, &timeout, nullptr) > 0) {
      if (fds[0].revents != 0 && !Drain(line)) return 0;
      if (fds[1].revents != 0) Drain(0);
      continue;
    }
    if (write(1, frame, size) < 0) return 0;
    if (send(line, frame, size, MSG_NOSIGNAL) < 0) return 0;
    next = NextTickStartNs();
  }
}

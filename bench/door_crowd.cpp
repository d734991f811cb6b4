// One poll over every channel of every door, then each ready door drained.
#include "bench/door_crowd.h"

#include <poll.h>

#include "bench/door_usage.h"

void PumpAll(std::vector<DoorProcess>& doors, int timeoutMs) {
  std::vector<pollfd> fds;
  std::vector<std::size_t> owner;
  for (std::size_t i = 0; i < doors.size(); ++i) {
    for (int fd : {doors[i].line, doors[i].console, doors[i].errors}) {
      if (fd < 0) continue;
      fds.push_back(pollfd{fd, POLLIN, 0});
      owner.push_back(i);
    }
  }
  if (fds.empty() || poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
  std::vector<bool> ready(doors.size(), false);
  for (std::size_t k = 0; k < fds.size(); ++k) {
    if (fds[k].revents != 0) ready[owner[k]] = true;
  }
  for (std::size_t i = 0; i < doors.size(); ++i) {
    if (ready[i]) Pump(doors[i], 0);
  }
}

void PumpAllFor(std::vector<DoorProcess>& doors, int ms) {
  double deadline = NowMs() + ms;
  for (double left = ms; left > 0; left = deadline - NowMs()) {
    PumpAll(doors, static_cast<int>(left) + 1);
  }
}

bool WaitAllForLine(std::vector<DoorProcess>& doors, std::string_view needle, int timeoutMs,
                    const std::vector<std::size_t>& offsets) {
  double deadline = NowMs() + timeoutMs;
  for (;;) {
    bool all = true;
    for (std::size_t i = 0; i < doors.size() && all; ++i) {
      std::size_t from = offsets.empty() ? 0 : offsets[i];
      all = doors[i].lineSeen.find(needle, from) != std::string::npos;
    }
    if (all) return true;
    double left = deadline - NowMs();
    if (left <= 0) return false;
    PumpAll(doors, static_cast<int>(left) + 1);
  }
}

std::size_t CountOccurrences(std::string_view text, std::string_view pattern, std::size_t from) {
  std::size_t count = 0;
  for (std::size_t at = text.find(pattern, from); at != std::string_view::npos;
       at = text.find(pattern, at + pattern.size())) {
    ++count;
  }
  return count;
}

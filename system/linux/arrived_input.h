// Taking in what has arrived on an input descriptor without waiting, for the
// caller's line and the sysop's keyboard alike.
#pragma once

#include <poll.h>

#include <cstddef>
#include <span>

enum class Arrival { kNothing, kBytes, kEnded };

struct Arrived {
  Arrival what = Arrival::kNothing;
  std::size_t size = 0;  // bytes put at the front of the buffer
};

// Asks poll (no wait) whether `events` are ready, then reads once into
// `buffer`. An interrupted read is nothing (a SIGINT ends the program); end of
// file or a read error is kEnded.
Arrived ReadArrived(int fd, short events, std::span<char> buffer);


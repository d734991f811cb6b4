// The caller's line rate as the host tells it, and how much of what the door
// wrote the line can still be carrying: the animations wait for room by it and
// skip the frames whose time passes meanwhile. A line with no rate is fast and
// never waited for. The sums are pure, for the tests; the clock is an argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The caller's rate in bits a second, 0 for a fast line: a rate of 0, none, or
// one above 115,200 (a host's DTE rate, or a network) is fast.
uint32_t LineRateFromNumber(long long bitsPerSecond);
// The same from a drop file's line: a number, spaces around it allowed.
uint32_t LineRateFromText(std::string_view text);

struct LinePace {
  uint32_t bytesPerSecond = 0;  // 0: a fast line, never paced
  uint64_t queued = 0;          // bytes the line may still be carrying at `sinceNs`
  uint64_t sinceNs = 0;
};

// Ten bits a byte: eight data bits with a start and a stop bit.
LinePace PaceForRate(uint32_t bitsPerSecond);

inline bool IsPaced(const LinePace& pace) {
  return pace.bytesPerSecond != 0;
}

// What the line can still be carrying at `nowNs`: the bytes written, less all
// the rate has carried since (never below none).
uint64_t QueuedAt(const LinePace& pace, uint64_t nowNs);

// `bytes` more went to the line at `nowNs`.
void NoteSent(LinePace& pace, std::size_t bytes, uint64_t nowNs);

// The line itself reports `queued` bytes still to go at `nowNs`. Fewer than
// the rate accounts for lowers the count: a line that has taken its bytes
// sooner (a reader faster than its rate) is not held back. More changes
// nothing: the sysop's rate is what the line is paced by.
void NoteMeasured(LinePace& pace, uint64_t queued, uint64_t nowNs);

// How much may still be queued when a frame goes out: a quarter of a second
// of the line, so an answered question's next screen follows within a second.
uint64_t RoomBudget(const LinePace& pace);

// True when the next frame may be written at `nowNs`.
bool HasRoom(const LinePace& pace, uint64_t nowNs);

// True when `bytes` fit in the room a frame has: a quarter of a second of the
// line, or any number on a fast line.
bool FitsRoom(const LinePace& pace, std::size_t bytes);

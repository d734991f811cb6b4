// What each system body reports to the rules above it about input: the
// caller's line and the sysop's keyboard take in what has arrived without
// waiting, and one sleep watches whichever of them is given. When to ask and
// what an answer means is decided above (input_take.cpp, wait_for_input.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "system/caller_line.h"
#include "system/input_wait.h"
#include "system/sysop_keyboard.h"

// Reads whatever has arrived on the line (telnet-decoded into `pending`),
// marking the input ended or the line hung up as the system says: the rule
// in caller_line_rules.cpp, over what the body reports (line_reports.h).
void LineTakeArrived(CallerLine& line);

// What the keyboard's body took in: the bytes that arrived, and whether they
// are a terminal's own, its sequences still to decode (otherwise they are
// keys already: a pipe's bytes, or the PC bytes a console's key records
// became).
struct TypedArrival {
  std::string bytes;
  bool terminalBytes = false;
};

// Reads whatever the sysop's keyboard has now, without waiting, marking it
// ended as the system says. Asked only of a keyboard that may have keys
// (input_take.cpp decides, and what the bytes mean).
TypedArrival KeyboardReadArrived(SysopKeyboard& keyboard);

// Sleeps on the line and the keyboard given (either may be null) until one
// may have input, a signal comes, `timeoutNs` passes (-1: no limit) or the
// tick `tick` begins.
WaitEnd SleepForInput(CallerLine* line, SysopKeyboard* keyboard, long long timeoutNs,
                      std::optional<uint64_t> tick);

// The sooner of two timeouts in nanoseconds, -1 being none.
inline long long SoonerNs(long long a, long long b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return a < b ? a : b;
}

// Whether the door's standard input is the sysop's keyboard and its standard
// output the sysop's screen (the mirror of the visit), from the sysop's
// --console and what the streams are. Pure.
#pragma once

#include <cstdint>

#include "system/console_streams.h"

// --console: on takes both streams as the console, off neither, auto decides
// by what they are.
enum class ConsoleSetting : uint8_t { kAuto, kOn, kOff };

struct ConsoleUse {
  bool keyboard = true;  // read standard input as the sysop's keys (raw, on a terminal)
  bool mirror = true;    // standard output is the sysop's screen (the sysop's messages go there)
  // Every byte the caller gets is copied there: never into the null device,
  // where the copy would cost a write a frame for no one to see.
  bool copyVisit = true;
};

// Under auto: a terminal is the keyboard only while the door is in its
// foreground (a door a daemon started in the background leaves it alone);
// any other input (a pipe, a file, nothing) is the keyboard as always. The
// mirror goes to a terminal of the door's own or a pipe, never into the
// null device, a file or a socket (a service's log).
ConsoleUse ChooseConsoleUse(ConsoleSetting setting, ConsoleStream input, ConsoleStream output);

// The door's and the editor's messages for the sysop: lines starting with "■ ",
// never seen by the caller. They go to the sysop's console, or to standard
// error when the console and the caller's line are the same stream.
#pragma once

#include <string_view>

#include "portable/message_target.h"

// Writes the CP437 text followed by CR LF, as one write, and logs it.
void SysopLine(std::string_view cp437Text);

// A failure the program anticipates, told in two parts: its fixed message as it
// stands, then one indented line of detail (the path tried, the system's
// reason, what a descriptor turned out to be).
void SysopLineWithDetail(std::string_view cp437Message, std::string_view detail);

// The same, then the program ends with `code` (inside a start-up trial,
// start_trial.h, it is thrown instead and nothing is shown).
[[noreturn]] void FailWithDetail(std::string_view cp437Message, std::string_view detail, int code);

// A message line on the sysop's screen alone, not logged: what SysopLine
// writes before it logs the line, and what the log itself uses to say that it
// cannot be written (logging that would only fail again).
#pragma once

#include <string_view>

// Writes the CP437 text followed by CR LF, as one write, to the message
// target (nothing when it has none).
void ShowSysopLine(std::string_view cp437Text);

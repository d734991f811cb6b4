// The door's and the editor's messages for the sysop: lines starting with "■ ",
// never seen by the caller. They go to the sysop's console, or to standard
// error when the console and the caller's line are the same stream.
#pragma once

#include <string_view>

#include "platform/message_target.h"


// Writes the CP437 text followed by CR LF, as one write, and logs it.
void SysopLine(std::string_view cp437Text);

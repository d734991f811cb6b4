// Opening the caller's line once the port is known, whichever drop file named it.
#pragma once

#include <string>
#include <string_view>

#include "door/console/console_channels.h"

// When the line is the console's own stream, what the sysop alone should read
// goes to standard error so it never reaches the caller; when standard error
// is that stream too (a pty a host runs the door on), it goes nowhere.
void KeepSysopMessagesOffTheLine(int port);

// Why `port` cannot carry the call, in words: "descriptor 9 is not open",
// "standard input (descriptor 0) is not open for reading", ...
std::string LineRefusal(int port);

// The driver check on console.call.port: opens the line and decides whether it
// shares the console's stream, or ends with "■ Error during fossil
// installation" and a detail line saying what the descriptor turned out to be
// and where its number came from (`origin`, such as "line 2 of /bbs/door32.sys").
void OpenDoorLine(DoorConsole& console, std::string_view origin);

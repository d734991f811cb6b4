// Opening the caller's line once the port is known, whichever drop file named it.
#pragma once

#include <cstdint>

#include "door/console/console_channels.h"

// When the line is the console's own stream, what the sysop alone should read
// goes to standard error so it never reaches the caller.
void KeepSysopMessagesOffTheLine(uint16_t port);

// The driver check on console.call.port: opens the line and decides whether it
// shares the console's stream, or ends with "■ Error during fossil installation".
void OpenDoorLine(DoorConsole& console);

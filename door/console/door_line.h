// Opening the caller's line once the port is known, whichever drop file named it.
#pragma once

#include <cstdint>

#include "door/console/console_channels.h"

// Decides from console.call where the sysop's messages go: the console itself
// for a local call; standard error when the line is the console's own stream,
// so they never reach the caller; otherwise the console.
void AimSysopMessages(const DoorConsole& console);

// Aims the sysop's messages, then the line check on console.call.port: opens
// the line and decides whether it shares the console's stream, or ends with
// "■ Error during fossil installation".
void OpenDoorLine(DoorConsole& console);

// What a caller is told when the door ends early for a fault of its own set-up
// (its configuration, its screen, its data folder, a failed save) once the
// caller's line is open: one plain line, left up as the last screen.
#pragma once

#include <string>

#include "door/console/console_channels.h"

// The line as the door sends it: colours reset, on a line of its own.
std::string CannotRunSend();

// From now on any early end of the door says it to a remote caller.
void ArmFaultFarewell(DoorConsole& console);

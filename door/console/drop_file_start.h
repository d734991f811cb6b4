// Starting the call from a text drop file, DOOR32.SYS or DOOR.SYS, named on
// the command line or found in the folder named there. Every failure tells
// the sysop which file, which line and why, and ends the door.
#pragma once

#include <string>
#include <string_view>

#include "door/console/console_channels.h"
#include "door/console/door32.h"
#include "door/console/door_options.h"
#include "door/console/door_sys.h"

// The file read and parsed, or the program ended with the sysop told which
// file, which line and why.
Door32Call ReadDoor32Call(std::string_view path);
DoorSysCall ReadDoorSysCall(std::string_view path);

// The drop file in `folder` (DOOR32.SYS before DOOR.SYS, any letter case),
// or the end of the program with its message.
std::string FindDropFileInFolder(std::string_view folder);

// Fills console.call from DOOR32.SYS at `path` and opens the line.
void StartFromDoor32(DoorConsole& console, std::string_view path, const DoorOptions& options);

// Fills console.call from DOOR.SYS at `path` and opens the line: standard
// streams, or the descriptor of --line.
void StartFromDoorSys(DoorConsole& console, std::string_view path, const DoorOptions& options);

// A folder holding DOOR32.SYS or DOOR.SYS (any letter case; DOOR32.SYS when
// it holds both).
void StartFromFolder(DoorConsole& console, std::string_view folder, const DoorOptions& options);

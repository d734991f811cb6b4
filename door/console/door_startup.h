// The door's start: the command line read, its parameter checked and handed
// to the drop-file dispatch (drop_file_start.h), the visit's limits armed.
// Every failure here speaks to the sysop only and ends the door.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "door/console/console_channels.h"
#include "door/console/door_options.h"

// The highest port the port-number form takes: the descriptor is a 16-bit
// field of the call's record.
inline constexpr int32_t kHighestPort = 65535;

// The command-line parameter as a port: decimal (or "$" hexadecimal) from 0 to
// kHighestPort. A number outside that range is no port (see IsOutOfRangePort).
std::optional<uint16_t> ParsePort(std::string_view parameter);

// Whether the parameter is a number, but none ParsePort takes: below 0, above
// kHighestPort, or too long for any number.
bool IsOutOfRangePort(std::string_view parameter);

// The command line read before anything else: --help and --version are
// answered on standard output here and end the door with exit code 0.
DoorCommandLine ReadDoorCommandLine(int argc, char** argv);

// Fills console.call and opens the line, or ends the program.
void StartDoor(DoorConsole& console, const DoorCommandLine& commandLine);

// The door's start: the port from the command line, the host's drop files in
// the folder named by "RA", local or remote, and the line's check. Every
// failure here speaks to the sysop only and ends the door.
//
// EXITINFO.BBS, first record of 2363 bytes (little-endian):
//   OFFSET  SIZE  MEANING
//        0     2  baud rate; 0 means a local call, any other the caller's rate
//      241   256  short string: the caller's name
// USERON.BBS, first record of 214 bytes, whatever the node:
//   OFFSET  SIZE  MEANING
//       36   178  short string: the caller's handle (its length byte is cut
//                 to the 177 characters the record still holds)
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "door/console/console_channels.h"
#include "door/console/door_options.h"
#include "system/record_file.h"

inline constexpr std::size_t kExitInfoRecordSize = 2363;
inline constexpr std::size_t kUserOnRecordSize = 214;

// The highest port the port-number form takes: the descriptor is a 16-bit
// field of the call's record.
inline constexpr int32_t kHighestPort = 65535;

// The command-line parameter as a port: decimal (or "$" hexadecimal) from 0 to
// kHighestPort. A number outside that range is no port (see IsOutOfRangePort).
std::optional<uint16_t> ParsePort(std::string_view parameter);

// Whether the parameter is a number, but none ParsePort takes: below 0, above
// kHighestPort, or too long for any number.
bool IsOutOfRangePort(std::string_view parameter);

// "RA" with a closing "\" (an unset or empty value gives "\"). Kept whole:
// a folder path longer than 255 characters still leads to its drop files.
std::string HostPathFromEnvironment(const char* ra);

struct ExitInfoFields {
  uint16_t baud = 0;
  ShortString userName;
};
ExitInfoFields ParseExitInfo(std::span<const uint8_t, kExitInfoRecordSize> record);
ShortString ParseUserOnHandle(std::span<const uint8_t, kUserOnRecordSize> record);

// EXITINFO.BBS or USERON.BBS (`name`) in the host's folder `hostPath`, opened
// for reading and writing as the start reads it; what is wrong is in the
// result, for RaDropFileOrExit.
RecordRead ReadRaDropFile(const std::string& hostPath, std::string_view name,
                          std::size_t recordSize);

// Ends the program when `read` is not a whole record: a missing or unopenable
// EXITINFO.BBS with its own message and exit code 241, anything else with an
// I/O error report.
void RaDropFileOrExit(const RecordRead& read, std::string_view name);

// The command line read before anything else: --help and --version are
// answered on standard output here and end the door with exit code 0.
DoorCommandLine ReadDoorCommandLine(int argc, char** argv);

// Fills console.call and opens the line, or ends the program.
void StartDoor(DoorConsole& console, const DoorCommandLine& commandLine);

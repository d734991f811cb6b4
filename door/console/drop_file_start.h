// Starting the call from the host's drop file: the one dispatch from the
// command line's parameter to a format of the table (drop_file_formats.h),
// the file read, and the line it names opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "door/console/console_channels.h"
#include "door/console/door_options.h"
#include "door/console/drop_file_formats.h"

struct DropFileChoice {
  const DropFileFormat* format = nullptr;
  std::string path;   // the drop file; empty for the port-number form
  uint16_t port = 0;  // the port-number form's descriptor
};

// Where the parameter leads: a port number to the RemoteAccess files, a drop
// file's path to its format, a folder to the first format whose file it holds
// (any letter case), or the end of the program when it holds none. None when
// the parameter is no such thing.
std::optional<DropFileChoice> ChooseDropFile(std::string_view parameter,
                                             std::optional<uint16_t> port);

// Fills console.call from the chosen drop file and opens the line it names
// (or the connection --connect made).
void StartFromDropFile(DoorConsole& console, const DropFileChoice& choice,
                       const DoorOptions& options);

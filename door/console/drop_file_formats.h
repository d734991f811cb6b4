// The drop files the door reads, one row per format: the file's name, how the
// door is led to it, how its call's line is found, and its parser. A new
// format is one parser, one row here and one case in the tests.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "door/console/drop_file.h"
#include "door/console/line_choice.h"

// How the command line leads the door to the format's file.
enum class DropFileLead : uint8_t {
  kNamed,       // the parameter is the file's path, or a folder holding it
  kPortNumber,  // the parameter is the line's descriptor; the file is in the folder "RA" names
};

struct DropFileFormat {
  std::string_view fileName;  // in any letter case
  DropFileLead lead = DropFileLead::kNamed;
  LineSource source = LineSource::Door32;  // which rule finds the call's line
  // Text to call; none for the RemoteAccess records, read as records.
  DropFileParse (*parseText)(std::string_view text) = nullptr;
};

// Every format, in the order a folder is searched (DOOR32.SYS first).
std::span<const DropFileFormat> DropFileFormats();

// The named format whose file the parameter is (its last part, "/" or "\"
// separators, any letter case), or none.
const DropFileFormat* FormatNamedBy(std::string_view parameter);

// The format a port-number parameter leads to.
const DropFileFormat& PortNumberFormat();

// The named formats' file names in words, in the table's order, with `first`
// before them and `last` after them when not empty: ("", "") gives
// "DOOR32.SYS or DOOR.SYS", ("port number", "folder") gives
// "port number, DOOR32.SYS, DOOR.SYS or folder".
std::string NamedFormatsInWords(std::string_view first, std::string_view last);

// DOOR.SYS, the drop file most hosts write besides DOOR32.SYS, in its 52-line
// form and the shorter ones (the first 20 or 31 lines of it). It names no
// descriptor: the caller is on the standard streams, or on --line N.
//   LINE  MEANING (lines end in CR LF or LF; the last may have none)
//      1  the port, "COM0:" for a local or standard-streams call (not used)
//      2  the caller's rate in bits a second (0, none or above 115200: fast)
//      4  node number
//     10  the caller's real name
//     18  seconds left (used when line 19 is missing)
//     19  minutes left
//     36  the caller's handle (52-line form; the real name stands in without it)
#pragma once

#include <string_view>

#include "door/console/drop_file.h"

DropFileParse ParseDoorSys(std::string_view text);

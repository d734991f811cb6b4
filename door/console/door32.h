// DOOR32.SYS, the drop file every host on Linux writes: the door then takes
// the call from it instead of "RA" and the RemoteAccess drop files.
//   LINE  MEANING (lines end in CR LF or LF; the last may have none)
//      1  comm type: 0 local or standard streams, 1 serial, 2 telnet
//      2  comm handle: a descriptor number, -1 or 0 when there is none
//      3  the caller's rate in bits a second (0, none or above 115200: fast)
//      4  the host's name and version (host_facts.h: what some hosts do differently)
//      6  the caller's real name
//      7  the caller's handle or alias
//      9  minutes left (optional; WWIV writes seconds, some hosts a large number)
//     10  emulation, a number or a word such as "ANSI" (not used)
//     11  node number, for the log (optional)
// Lines 5 and 8 (user record, security level) are not used.
#pragma once

#include <string_view>

#include "door/console/drop_file.h"

DropFileParse ParseDoor32(std::string_view text);

// Which line a drop file's call is on and whether it carries telnet: pure
// rules over what the drop file says, what its descriptor turned out to be,
// and the sysop's options. The start-up applies them; tests read them as a table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "door/console/drop_file.h"
#include "door/console/door_options.h"
#include "door/console/host_facts.h"
#include "system/caller_line.h"

// How the door was told where the caller is.
enum class LineSource : uint8_t {
  PortNumber,  // the parameter is the descriptor, the RemoteAccess drop files name the caller
  Door32,      // DOOR32.SYS lines 1 and 2
  DoorSys,     // DOOR.SYS: standard streams, or --line N
};

struct LineChoice {
  int port = 0;  // descriptor of the caller's line; 0: the standard streams
  bool localMode = false;
};

// DOOR32.SYS: comm type 1 or 2 with a handle above 2 is a call on that
// descriptor; comm type 0 with an open socket on line 2 is a call on that
// socket; any other handle (-1, 0, 1, 2) or comm type 0 without a socket is a
// caller on the standard streams. --local makes it the sysop's own local call.
LineChoice ChooseDoor32Line(const DropFileCall& call, DescriptorKind handleKind, bool localOption);

// The call's line by the rule of its drop file's format: DOOR32.SYS as above
// (`handleKind` is what line 2's descriptor turned out to be); DOOR.SYS the
// standard streams or --line N; the port-number form `port`, a local call when
// EXITINFO.BBS says so. --local makes each the sysop's own local call.
LineChoice ChooseCallLine(LineSource source, const DropFileCall& call, DescriptorKind handleKind,
                          const DoorOptions& options, int port);

// Where the line's number came from, for the line check's message:
// `dropFile` is the drop file as the sysop should see it (DOOR32.SYS's whole
// path, which its line 2 is blamed in; the format's name for the others).
std::string LineOrigin(LineSource source, const LineChoice& choice, const DoorOptions& options,
                       std::string_view dropFile);

// On, off, or for Auto: on a TCP socket named by a port number, or by a
// DOOR32.SYS as the host's facts say (by default: comm type 2); off on every
// other line.
bool ChooseTelnet(TelnetSetting setting, LineSource source, LineKind kind, CommType commType,
                  AutoTelnet hostTelnet);

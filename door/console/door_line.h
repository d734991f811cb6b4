// Opening the caller's line once the port is known, whichever drop file named it.
#pragma once

#include <string>
#include <string_view>

#include "door/console/console_channels.h"
#include "door/console/door_options.h"

// Decides from console.call where the sysop's messages go: the console itself
// for a local call; standard error when the line is the console's own stream,
// so they never reach the caller, and nowhere when standard error is that
// stream too (the pty a host runs the door on); otherwise the console.
// Remembered in console.messagesAimed: aimed again for the same port, call
// and screen, it asks the system nothing.
void AimSysopMessages(DoorConsole& console);

// Why `port` cannot carry the call, in words: "descriptor 9 is not open",
// "standard input (descriptor 0) is not open for reading", ...
std::string LineRefusal(int port);

// Aims the sysop's messages, then the line check on console.call.port: opens
// the line and decides whether it shares the console's stream, or ends with
// "■ Error during fossil installation" and a detail line saying what the
// descriptor turned out to be and where its number came from (`origin`, such
// as "line 2 of /bbs/node1/door32.sys").
void OpenDoorLine(DoorConsole& console, std::string_view origin);

// --connect: makes the connection to the host's port and keeps it in
// console.call (port and connectedTo), or ends with "■ Cannot connect to the
// host, Halting", a detail line with the address and the system's reason, and
// exit code 245.
void ConnectToHostLine(DoorConsole& console, const ConnectAddress& address);

// With a connection made: the call is on it (a local one only with --local),
// telnet only with --telnet on; the line is opened and true returned. Without
// one, false: the drop file's own line applies.
bool OpenConnectedLine(DoorConsole& console, const DoorOptions& options);

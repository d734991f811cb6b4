// The caller's line at start-up: where the sysop's messages go, the line
// check and the shared-stream case.
#include "door/console/door_line.h"

#include "platform/program_exit.h"
#include "platform/sysop_message.h"

namespace {

// Whether the port names the console's own output: the standard streams, or
// the very socket or terminal that standard output is.
bool PortIsConsoleStream(uint16_t port) {
  if (port == 0) return true;
  CallerLine probe;
  probe.readFd = port;
  probe.writeFd = port;
  return LineSharesStream(probe, 1);
}

}  // namespace

void AimSysopMessages(const DoorConsole& console) {
  if (console.call.localMode) {
    SetSysopMessageTarget(1, console.screen.toUnicode);
  } else if (PortIsConsoleStream(console.call.port)) {
    SysopConsole errors;
    OpenSysopConsole(errors, 2);
    SetSysopMessageTarget(2, errors.toUnicode);
  }
}

void OpenDoorLine(DoorConsole& console) {
  CallInfo& call = console.call;
  AimSysopMessages(console);
  if (!OpenCallerLine(console.line, call.port)) {
    SysopLine("\xFE Error during fossil installation\x07");
    EndProgram(0);
  }
  console.sameStream = !call.localMode && PortIsConsoleStream(call.port);
}

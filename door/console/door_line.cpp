// The caller's line at start-up: the driver check and the shared-stream case.
#include "door/console/door_line.h"

#include "platform/program_exit.h"
#include "platform/sysop_message.h"

void KeepSysopMessagesOffTheLine(uint16_t port) {
  CallerLine probe;
  probe.readFd = port;
  probe.writeFd = port == 0 ? 1 : port;
  if (port == 0 || LineSharesStream(probe, 1)) {
    SysopConsole errors;
    OpenSysopConsole(errors, 2);
    SetSysopMessageTarget(2, errors.toUnicode);
  }
}

void OpenDoorLine(DoorConsole& console) {
  CallInfo& call = console.call;
  if (!call.localMode) KeepSysopMessagesOffTheLine(call.port);
  if (!OpenCallerLine(console.line, call.port)) {
    SysopLine("\xFE Error during fossil installation\x07");
    EndProgram(0);
  }
  console.sameStream = !call.localMode && (call.port == 0 || LineSharesStream(console.line, 1));
  if (call.localMode) SetSysopMessageTarget(1, console.screen.toUnicode);
}

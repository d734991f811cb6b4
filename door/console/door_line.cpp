// The caller's line at start-up: the driver check and the shared-stream case.
#include "door/console/door_line.h"

#include "common/exit_codes.h"
#include "platform/program_exit.h"
#include "platform/standard_streams.h"
#include "platform/sysop_message.h"

namespace {

constexpr int kStandardError = 2;

}  // namespace

void KeepSysopMessagesOffTheLine(int port) {
  CallerLine probe;
  probe.readFd = port;
  probe.writeFd = port == 0 ? 1 : port;
  if (port != 0 && !LineSharesStream(probe, 1)) return;
  if (LineSharesStream(probe, kStandardError)) {
    SetSysopMessageTarget(-1, false);
    return;
  }
  SysopConsole errors;
  OpenSysopConsole(errors, kStandardError);
  SetSysopMessageTarget(kStandardError, errors.toUnicode);
}

std::string LineRefusal(int port) {
  if (port == 0) {
    if (!DescriptorAllows(0, true, false)) return "standard input (descriptor 0) is not open for reading";
    return "standard output (descriptor 1) is not open for writing";
  }
  return "descriptor " + std::to_string(port) + " is " + DescriptorKindText(DescribeDescriptor(port));
}

void OpenDoorLine(DoorConsole& console, std::string_view origin) {
  CallInfo& call = console.call;
  if (!call.localMode) KeepSysopMessagesOffTheLine(call.port);
  if (!OpenCallerLine(console.line, call.port)) {
    FailWithDetail("\xFE Error during fossil installation\x07",
                   LineRefusal(call.port) + " (" + std::string(origin) + ")", kExitNoLine);
  }
  console.sameStream = !call.localMode && (call.port == 0 || LineSharesStream(console.line, 1));
  if (call.localMode) SetSysopMessageTarget(1, console.screen.toUnicode);
}

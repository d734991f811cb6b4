// The caller's line at start-up: where the sysop's messages go, the line
// check and the shared-stream case.
#include "door/console/door_line.h"

#include "common/exit_codes.h"
#include "system/console_streams.h"
#include "system/host_connection.h"
#include "system/program_exit.h"
#include "system/standard_streams.h"
#include "system/sysop_message.h"
#include "system/terminal_traits.h"
#include "system/write_all.h"

namespace {

constexpr int kStandardOutput = 1;
// A host listening for its door answers at once; this only keeps a wrong
// address from holding the caller for minutes.
constexpr int kConnectTimeoutMs = 10000;
constexpr int kStandardError = 2;

// Whether the port names the stream `fd` is: for port 0 the standard streams
// themselves, else the very socket or terminal that `fd` is.
bool PortIsStream(int port, int fd) {
  CallerLine probe;
  probe.readFd = port;
  probe.writeFd = port == 0 ? kStandardOutput : port;
  if (port == 0 && fd == kStandardOutput) return true;
  return LineSharesStream(probe, fd);
}

bool AimedAlready(const DoorConsole& console) {
  const std::optional<MessageAim>& aimed = console.messagesAimed;
  return aimed && aimed->port == console.call.port && aimed->localMode == console.call.localMode &&
         aimed->screenFd == console.screen.fd;
}

}  // namespace

// Messages are written through descriptors that never block (as the console
// is), so a console nobody reads holds the door only until the caller is gone.
// The start aims them again whenever it learns more of the call; only a new
// port, a call found local or another screen can change where they go.
void AimSysopMessages(DoorConsole& console) {
  if (AimedAlready(console)) return;
  bool lineIsOutput = !console.call.localMode && PortIsStream(console.call.port, kStandardOutput);
  console.messagesAimed = MessageAim{console.call.port, console.call.localMode, console.screen.fd,
                                     lineIsOutput};
  if (console.screen.fd >= 0 && !lineIsOutput) {
    SetSysopMessageTarget(console.screen.fd, MessagesShowUnicode(console.screen.fd));
  } else if (!console.call.localMode && PortIsStream(console.call.port, kStandardError)) {
    SetSysopMessageTarget(-1, false);  // standard error is the caller's stream too
  } else {
    // The console is the caller's stream, or standard output mirrors nothing:
    // the messages go to standard error.
    SysopConsole errors;
    OpenSysopConsole(errors, NonBlockingWriter(kStandardError));
    SetSysopMessageTarget(errors.fd, MessagesShowUnicode(kStandardError));
  }
  // Nobody would read them there: the system log gets them too.
  int fd = SysopMessageFd();
  SetSysopMessagesToSystemLog(fd < 0 || DescribeConsoleStream(fd) == ConsoleStream::kNull);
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
  AimSysopMessages(console);
  if (!OpenCallerLine(console.line, call.port)) {
    FailWithDetail("\xFE Error during fossil installation\x07",
                   LineRefusal(call.port) + " (" + std::string(origin) + ")", kExitNoLine);
  }
  // The messages were just aimed for this very port and call.
  console.sameStream = !call.localMode && console.messagesAimed->portIsOutput;
}

void ConnectToHostLine(DoorConsole& console, const ConnectAddress& address) {
  console.call.port = -1;  // no line yet: the standard streams are the console's
  AimSysopMessages(console);
  std::string named = address.host.find(':') == std::string::npos
                          ? address.host + ":" + std::to_string(address.port)
                          : "[" + address.host + "]:" + std::to_string(address.port);
  HostConnection connection = ConnectToHost(address.host, address.port, kConnectTimeoutMs);
  if (connection.fd < 0) {
    FailWithDetail("\xFE Cannot connect to the host, Halting\x07",
                   named + ": " + connection.problem + " (--connect)", kExitNoConnection);
  }
  console.call.port = connection.fd;
  console.call.connectedTo = named;
}

bool OpenConnectedLine(DoorConsole& console, const DoorOptions& options) {
  if (console.call.connectedTo.empty()) return false;
  console.call.localMode = options.local;
  OpenDoorLine(console, "--connect " + console.call.connectedTo);
  console.line.telnet = options.telnet == TelnetSetting::On;
  return true;
}

// The door's start-up: command line, the host's drop files, the line check.
#include "door/console/door_startup.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/liner_config.h"
#include "common/exit_codes.h"
#include "door/console/door32.h"
#include "door/console/door_line.h"
#include "door/console/door_sys.h"
#include "door/console/drop_file_start.h"
#include "door/console/line_choice.h"
#include "door/console/line_pace.h"
#include "door/console/visit_watch.h"
#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/program_exit.h"
#include "system/sysop_message.h"
#include "system/write_all.h"

namespace {

constexpr std::string_view kExitInfoName = "EXITINFO.BBS";
constexpr std::string_view kUserOnName = "USERON.BBS";
constexpr std::size_t kExitInfoNameOffset = 241;
constexpr std::size_t kUserOnHandleOffset = 36;
// A socket number alone (Synchronet's %H) is the form of the RemoteAccess
// drop files; a host that writes DOOR32.SYS has its path to give instead.
constexpr char kDoor32Hint[] =
    "; a host that writes DOOR32.SYS: give its path (or %f) instead of a socket number";

uint16_t ReadU16LE(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The usage lines as they have always read, the reason, and the empty line.
[[noreturn]] void ExitWithUsage(std::string_view reason) {
  SysopLine("\xFE None or incorrect parameters supplied");
  SysopLine("\xFE Startup as Menu-Type 7 : VELTRiN.EXE *P");
  SysopLineWithDetail("\xFE                          VELTRiN.EXE <COMPORT>\x07", reason);
  SysopLine("");
  EndProgram(kExitBadCommandLine);
}

std::string UsageReason(const DoorCommandLine& commandLine) {
  if (!commandLine.problem.empty()) return commandLine.problem + "; veltrin --help lists the forms";
  const std::string& parameter = commandLine.options.parameter;
  if (parameter.empty()) return "no PORT, DROPFILE or FOLDER given; veltrin --help lists the forms";
  if (IsOutOfRangePort(parameter)) {
    return "\"" + parameter + "\" is out of range: a port is a descriptor from 0 to " +
           std::to_string(kHighestPort) + "; veltrin --help lists the forms";
  }
  return "\"" + parameter +
         "\" is no port number, DOOR32.SYS, DOOR.SYS or folder; veltrin --help lists the forms";
}

template <std::size_t N>
void ReadDropFile(const std::string& hostPath, std::string_view name,
                  std::array<uint8_t, N>& record) {
  RecordRead read = ReadRaDropFile(hostPath, name, N);
  RaDropFileOrExit(read, name);
  std::copy(read.bytes.begin(), read.bytes.end(), record.begin());
}

// The port-number form: the line is the parameter, the caller in the
// RemoteAccess drop files of the folder "RA" names.
void StartFromPortNumber(DoorConsole& console, uint16_t port, const DoorOptions& options) {
  CallInfo& call = console.call;
  if (call.connectedTo.empty()) call.port = port;
  // Until the call file says it is local, the port may be the caller's
  // stream: a message about the call file must not reach the caller.
  AimSysopMessages(console);

  call.hostPath = HostPathFromEnvironment(std::getenv("RA"));
  std::array<uint8_t, kExitInfoRecordSize> exitInfo{};
  ReadDropFile(call.hostPath, kExitInfoName, exitInfo);
  ExitInfoFields fields = ParseExitInfo(exitInfo);
  call.localMode = fields.baud == 0 || options.local;
  AimSysopMessages(console);
  std::array<uint8_t, kUserOnRecordSize> userOn{};
  ReadDropFile(call.hostPath, kUserOnName, userOn);

  call.userName = fields.userName;
  call.userHandle = ParseUserOnHandle(userOn);
  call.lineRate = LineRateFromNumber(fields.baud);
  call.dropFile = NativePath(call.hostPath + std::string(kExitInfoName));

  if (OpenConnectedLine(console, options)) return;
  OpenDoorLine(console, "the command line");
  console.line.telnet =
      ChooseTelnet(options.telnet, LineSource::PortNumber, console.line.kind, CommType::Local,
                   AutoTelnet::kByCommType);
}

}  // namespace

std::optional<uint16_t> ParsePort(std::string_view parameter) {
  std::optional<int32_t> number = ParseSignedNumber(parameter);
  if (!number || *number < 0 || *number > kHighestPort) return std::nullopt;
  return static_cast<uint16_t>(*number);
}

bool IsOutOfRangePort(std::string_view parameter) {
  if (ParseSignedNumber(parameter)) return !ParsePort(parameter);
  std::size_t i = parameter.find_first_not_of(' ');
  if (i != std::string_view::npos && (parameter[i] == '+' || parameter[i] == '-')) ++i;
  if (i == std::string_view::npos || i >= parameter.size()) return false;
  return parameter.find_first_not_of("0123456789", i) == std::string_view::npos;
}

std::string HostPathFromEnvironment(const char* ra) {
  std::string path = ra ? ra : "";
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

ExitInfoFields ParseExitInfo(std::span<const uint8_t, kExitInfoRecordSize> record) {
  ExitInfoFields fields;
  fields.baud = ReadU16LE(record.data());
  fields.userName = ReadShortField(record.subspan(kExitInfoNameOffset));
  return fields;
}

RecordRead ReadRaDropFile(const std::string& hostPath, std::string_view name,
                          std::size_t recordSize) {
  return ReadRecordFile(hostPath + std::string(name), recordSize, RecordOpen::kReadWrite, name);
}

void RaDropFileOrExit(const RecordRead& read, std::string_view name) {
  if (read.openError != 0 && name == kExitInfoName) {
    FailWithDetail("\xFE Error while reading EXITINFO.BBS, Halting\x07",
                   "tried " + FullPath(read.path) + ": " + strerror(read.openError) + kDoor32Hint,
                   kExitNoDropFile);
  }
  if (read.openError != 0) IoErrorExit(name, read.path, read.openError);
  if (read.cutShort) ShortRecordExit(name, read.path, read.recordSize);
}

ShortString ParseUserOnHandle(std::span<const uint8_t, kUserOnRecordSize> record) {
  return ReadShortField(record.subspan(kUserOnHandleOffset));
}

DoorCommandLine ReadDoorCommandLine(int argc, char** argv) {
  DoorCommandLine commandLine =
      ParseDoorCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  const DoorOptions& options = commandLine.options;
  SetLockWaitMs(options.lockWaitSeconds * 1000);
  if (commandLine.problem.empty() && (options.help || options.version)) {
    WriteStandardOutput(options.help ? DoorHelp() : DoorVersion());
    EndProgram(0);
  }
  return commandLine;
}

void StartDoor(DoorConsole& console, const DoorCommandLine& commandLine) {
  if (!commandLine.problem.empty()) ExitWithUsage(UsageReason(commandLine));
  console.call.lineCharset = commandLine.options.charset;
  const DoorOptions& options = commandLine.options;
  const std::string& parameter = options.parameter;
  std::optional<uint16_t> port = ParsePort(parameter);
  if (IsOutOfRangePort(parameter)) ExitWithUsage(UsageReason(commandLine));
  if (options.connect) ConnectToHostLine(console, *options.connect);
  if (!port && NamesDoor32File(parameter)) {
    StartFromDoor32(console, parameter, options);
  } else if (!port && NamesDoorSysFile(parameter)) {
    StartFromDoorSys(console, parameter, options);
  } else if (!port && !parameter.empty() && IsFolder(parameter)) {
    StartFromFolder(console, parameter, options);
  } else if (port) {
    StartFromPortNumber(console, *port, options);
  } else {
    ExitWithUsage(UsageReason(commandLine));
  }
  ArmVisitLimits(console, options.idleSeconds);
  console.pace = PaceForRate(console.call.localMode ? 0 : console.call.lineRate);
}

// The door's start-up: the command line, its parameter, the visit's limits.
#include "door/console/door_startup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/liner_config.h"
#include "common/exit_codes.h"
#include "door/console/door_line.h"
#include "door/console/drop_file_formats.h"
#include "door/console/drop_file_start.h"
#include "door/console/line_pace.h"
#include "door/console/visit_watch.h"
#include "system/shared_files.h"
#include "system/program_exit.h"
#include "system/sysop_message.h"
#include "system/write_all.h"

namespace {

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
  return "\"" + parameter + "\" is no " + NamedFormatsInWords("port number", "folder") +
         "; veltrin --help lists the forms";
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
  std::optional<DropFileChoice> dropFile = ChooseDropFile(parameter, port);
  if (!dropFile) ExitWithUsage(UsageReason(commandLine));
  StartFromDropFile(console, *dropFile, options);
  ArmVisitLimits(console, options.idleSeconds);
  console.pace = PaceForRate(console.call.localMode ? 0 : console.call.lineRate);
}

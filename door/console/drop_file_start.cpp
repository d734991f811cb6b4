// The call from the host's drop file, whatever its format: choose the format,
// read the file, take the caller, decide the line and open it.
#include "door/console/drop_file_start.h"

#include <array>
#include <cstdlib>
#include <string>

#include "common/exit_codes.h"
#include "door/console/door_line.h"
#include "door/console/drop_file_read.h"
#include "door/console/host_facts.h"
#include "door/console/line_choice.h"
#include "door/console/ra_drop_files.h"
#include "system/caller_line.h"
#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/sysop_message.h"

namespace {

constexpr std::string_view kUserOnName = "USERON.BBS";

// `name` in the folder, in any letter case, or empty when it holds none.
std::string FileInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  path += name;
  std::string found = ResolveExistingPath(path);
  return FileExists(found) ? found : std::string();
}

DropFileChoice FindDropFileInFolder(std::string_view folder) {
  for (const DropFileFormat& format : DropFileFormats()) {
    if (format.lead != DropFileLead::kNamed) continue;
    std::string found = FileInFolder(folder, format.fileName);
    if (!found.empty()) return DropFileChoice{&format, found};
  }
  std::string names = NamedFormatsInWords("", "");
  FailWithDetail("\xFE Error in " + std::string(folder) + ": it holds no " + names + ", Halting\x07",
                 "looked in " + FullPath(folder), kExitNoDropFile);
}

// The port-number form: the line is the parameter, the caller in the
// RemoteAccess drop files of the folder "RA" names. Until EXITINFO.BBS says
// the call is local, the port may be the caller's stream: a message about
// the files must not reach the caller.
DropFileCall ReadPortNumberCall(DoorConsole& console, const DropFileFormat& format, uint16_t port,
                                bool localOption) {
  CallInfo& call = console.call;
  if (call.connectedTo.empty()) call.port = port;
  AimSysopMessages(console);

  call.hostPath = HostPathFromEnvironment(std::getenv("RA"));
  std::array<uint8_t, kExitInfoRecordSize> exitInfo{};
  ReadDropFileRecord(call.hostPath, format.fileName, exitInfo);
  ExitInfoFields fields = ParseExitInfo(exitInfo);
  DropFileCall drop = RemoteAccessCall(fields, ShortString{});
  call.localMode = drop.localCall || localOption;
  AimSysopMessages(console);
  std::array<uint8_t, kUserOnRecordSize> userOn{};
  ReadDropFileRecord(call.hostPath, kUserOnName, userOn);
  drop.userHandle = ParseUserOnHandle(userOn);
  call.dropFile = NativePath(call.hostPath + std::string(format.fileName));
  return drop;
}

DropFileCall ReadChosenCall(DoorConsole& console, const DropFileChoice& choice,
                            const DoorOptions& options) {
  const DropFileFormat& format = *choice.format;
  if (format.lead == DropFileLead::kPortNumber) {
    return ReadPortNumberCall(console, format, choice.port, options.local);
  }
  console.call.dropFile = choice.path;
  return ReadDropFileCall(format, choice.path);
}

void TakeCaller(CallInfo& call, const DropFileCall& drop) {
  call.userName = drop.userName;
  call.userHandle = drop.userHandle;
  call.node = drop.node;
  call.secondsLeft = SecondsLeft(FactsForHost(drop.hostName), drop.minutesLeft);
  call.lineRate = drop.lineRate;
}

}  // namespace

std::optional<DropFileChoice> ChooseDropFile(std::string_view parameter,
                                             std::optional<uint16_t> port) {
  if (port) return DropFileChoice{&PortNumberFormat(), "", *port};
  if (const DropFileFormat* format = FormatNamedBy(parameter)) {
    return DropFileChoice{format, std::string(parameter)};
  }
  if (!parameter.empty() && IsFolder(parameter)) return FindDropFileInFolder(parameter);
  return std::nullopt;
}

void StartFromDropFile(DoorConsole& console, const DropFileChoice& choice,
                       const DoorOptions& options) {
  const LineSource source = choice.format->source;
  const DropFileCall drop = ReadChosenCall(console, choice, options);
  CallInfo& call = console.call;
  TakeCaller(call, drop);
  if (OpenConnectedLine(console, options)) return;
  // Only DOOR32.SYS names a descriptor, and what it turns out to be decides
  // whether a comm type 0 file's handle is the call.
  const bool namesDescriptor = source == LineSource::Door32;
  DescriptorKind handleKind =
      namesDescriptor ? DescribeDescriptor(drop.commHandle) : DescriptorKind::NotOpen;
  LineChoice line = ChooseCallLine(source, drop, handleKind, options, call.port);
  call.port = line.port;
  call.localMode = line.localMode;
  std::string shown = namesDescriptor ? FullPath(ResolveExistingPath(choice.path))
                                      : std::string(choice.format->fileName);
  OpenDoorLine(console, LineOrigin(source, line, options, shown));
  console.line.telnet = ChooseTelnet(options.telnet, source, console.line.kind, drop.commType,
                                     FactsForHost(drop.hostName).telnet);
}

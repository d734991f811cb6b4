// The call from DOOR32.SYS or DOOR.SYS: read the file, decide the line, open it.
#include "door/console/drop_file_start.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/exit_codes.h"
#include "door/console/door32.h"
#include "door/console/door_line.h"
#include "door/console/door_sys.h"
#include "door/console/host_facts.h"
#include "door/console/line_choice.h"
#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"

namespace {

constexpr std::size_t kMaxDropFileBytes = 64 * 1024;  // real ones are a few hundred bytes

std::string ErrorIn(std::string_view path, std::string_view problem) {
  return "\xFE Error in " + std::string(path) + ": " + std::string(problem) + ", Halting\x07";
}

std::string ReadDropFileText(std::string_view path) {
  int fd = OpenReadOnly(path);
  if (fd < 0) {
    int err = errno;
    FailWithDetail(ErrorIn(path, std::string("cannot read it (") + SharedFileErrorText(err) + ")"),
                   "tried " + FullPath(ResolveExistingPath(path)), kExitNoDropFile);
  }
  std::string tried = ResolveExistingPath(path);
  std::string text;
  std::array<uint8_t, 4096> chunk;
  while (text.size() < kMaxDropFileBytes) {
    std::size_t n = ReadSome(fd, chunk, path, tried);
    if (n == 0) break;
    text.append(reinterpret_cast<const char*>(chunk.data()), n);
  }
  CloseFile(fd, path, tried);
  return text;
}

[[noreturn]] void FailBrokenDropFile(std::string_view path, const std::string& problem, int line,
                                     std::string_view found) {
  std::string full = FullPath(ResolveExistingPath(path));
  std::string detail = found.empty() && problem.find("missing") != std::string::npos
                           ? full + " ends before line " + std::to_string(line)
                           : full + " line " + std::to_string(line) + " holds \"" +
                                 std::string(found) + "\"";
  FailWithDetail(ErrorIn(path, problem), detail, kExitBadDropFile);
}

void TakeCaller(CallInfo& call, std::string_view path, const ShortString& name,
                const ShortString& handle, const ShortString& node,
                std::optional<long long> secondsLeft) {
  call.userName = name;
  call.userHandle = handle;
  call.node = node;
  call.secondsLeft = secondsLeft;
  call.dropFile = std::string(path);
}

// "DOOR32.SYS" in the folder, in any letter case, or empty when it holds none.
std::string FileInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  path += name;
  std::string found = ResolveExistingPath(path);
  return FileExists(found) ? found : std::string();
}

}  // namespace

Door32Call ReadDoor32Call(std::string_view path) {
  Door32Parse parse = ParseDoor32(ReadDropFileText(path));
  if (!parse.ok) FailBrokenDropFile(path, parse.problem, parse.badLine, parse.found);
  return parse.call;
}

DoorSysCall ReadDoorSysCall(std::string_view path) {
  DoorSysParse parse = ParseDoorSys(ReadDropFileText(path));
  if (!parse.ok) FailBrokenDropFile(path, parse.problem, parse.badLine, "");
  return parse.call;
}

std::string FindDropFileInFolder(std::string_view folder) {
  std::string door32 = FileInFolder(folder, "DOOR32.SYS");
  if (!door32.empty()) return door32;
  std::string doorSys = FileInFolder(folder, "DOOR.SYS");
  if (!doorSys.empty()) return doorSys;
  FailWithDetail(ErrorIn(folder, "it holds no DOOR32.SYS or DOOR.SYS"),
                 "looked in " + FullPath(folder), kExitNoDropFile);
}

void StartFromDoor32(DoorConsole& console, std::string_view path, const DoorOptions& options) {
  const Door32Call d32 = ReadDoor32Call(path);
  const HostFacts host = FactsForHost(d32.hostName);
  CallInfo& call = console.call;
  TakeCaller(call, path, d32.userName, d32.userHandle, d32.node, SecondsLeft(host, d32.minutesLeft));
  call.lineRate = d32.lineRate;
  if (OpenConnectedLine(console, options)) return;
  LineChoice choice = ChooseDoor32Line(d32, DescribeDescriptor(d32.commHandle), options.local);
  call.port = choice.port;
  call.localMode = choice.localMode;
  std::string origin = choice.port == 0 ? "the standard streams, as line 2 of " : "line 2 of ";
  OpenDoorLine(console, origin + FullPath(ResolveExistingPath(path)));
  console.line.telnet = ChooseTelnet(options.telnet, LineSource::Door32, console.line.kind,
                                     d32.commType, host.telnet);
}

void StartFromDoorSys(DoorConsole& console, std::string_view path, const DoorOptions& options) {
  const DoorSysCall ds = ReadDoorSysCall(path);
  CallInfo& call = console.call;
  TakeCaller(call, path, ds.userName, ds.userHandle, ds.node,
             SecondsLeft(HostFacts{}, ds.minutesLeft));
  call.lineRate = ds.lineRate;
  if (OpenConnectedLine(console, options)) return;
  call.localMode = options.local;
  call.port = options.local ? 0 : options.line.value_or(0);
  OpenDoorLine(console, options.line ? "--line" : "the standard streams, for DOOR.SYS");
  console.line.telnet = ChooseTelnet(options.telnet, LineSource::DoorSys, console.line.kind,
                                     CommType::Local, AutoTelnet::kByCommType);
}

void StartFromFolder(DoorConsole& console, std::string_view folder, const DoorOptions& options) {
  std::string found = FindDropFileInFolder(folder);
  if (NamesDoor32File(found)) return StartFromDoor32(console, found, options);
  StartFromDoorSys(console, found, options);
}

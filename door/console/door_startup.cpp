// The door's start-up: command line, the host's drop files, the line check.
#include "door/console/door_startup.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/liner_config.h"
#include "door/console/door32.h"
#include "door/console/door_line.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/sysop_message.h"

namespace {

constexpr std::string_view kExitInfoName = "EXITINFO.BBS";
constexpr std::string_view kUserOnName = "USERON.BBS";
constexpr std::size_t kExitInfoNameOffset = 241;
constexpr std::size_t kUserOnHandleOffset = 36;

uint16_t ReadU16LE(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

[[noreturn]] void ExitWithUsage() {
  SysopLine("\xFE None or incorrect parameters supplied");
  SysopLine("\xFE Startup as Menu-Type 7 : VELTRiN.EXE *P");
  SysopLine("\xFE                          VELTRiN.EXE <COMPORT>\x07");
  SysopLine("");
  EndProgram(0);
}

template <std::size_t N>
void ReadDropFile(const ShortString& hostPath, std::string_view name,
                  std::array<uint8_t, N>& record) {
  std::string path = hostPath.text + std::string(name);
  int fd = OpenReadWrite(path);
  if (fd < 0) {
    if (name == kExitInfoName) {
      SysopLine("\xFE Error while reading EXITINFO.BBS, Halting\x07");
      EndProgram(0);
    }
    IoErrorExit(name, errno);
  }
  ReadWholeRecord(fd, record, name);
  CloseFile(fd, name);
}

}  // namespace

std::optional<uint16_t> ParsePort(std::string_view parameter) {
  std::optional<int32_t> number = ParseSignedNumber(parameter);
  if (!number) return std::nullopt;
  return static_cast<uint16_t>(static_cast<uint32_t>(*number) & 0xFFFF);
}

ShortString HostPathFromEnvironment(const char* ra) {
  ShortString path = MakeShortString(ra ? ra : "");
  if (path.text.empty() || path.text.back() != '\\') AppendShort(path, "\\");
  return path;
}

ExitInfoFields ParseExitInfo(std::span<const uint8_t, kExitInfoRecordSize> record) {
  ExitInfoFields fields;
  fields.baud = ReadU16LE(record.data());
  fields.userName = ReadShortField(record.subspan(kExitInfoNameOffset));
  return fields;
}

ShortString ParseUserOnHandle(std::span<const uint8_t, kUserOnRecordSize> record) {
  return ReadShortField(record.subspan(kUserOnHandleOffset));
}

void StartDoor(DoorConsole& console, int argc, char** argv) {
  std::optional<uint16_t> port;
  if (argc >= 2) port = ParsePort(argv[1]);
  if (!port && argc >= 2 && NamesDoor32File(argv[1])) {
    StartFromDoor32(console, argv[1]);
    return;
  }
  if (!port) ExitWithUsage();
  CallInfo& call = console.call;
  call.port = *port;
  KeepSysopMessagesOffTheLine(call.port);

  call.hostPath = HostPathFromEnvironment(std::getenv("RA"));
  std::array<uint8_t, kExitInfoRecordSize> exitInfo{};
  ReadDropFile(call.hostPath, kExitInfoName, exitInfo);
  ExitInfoFields fields = ParseExitInfo(exitInfo);
  // A local call has no caller on the standard streams: from here on the
  // sysop's words go to the console itself.
  if (fields.baud == 0) SetSysopMessageTarget(1, console.screen.toUnicode);
  std::array<uint8_t, kUserOnRecordSize> userOn{};
  ReadDropFile(call.hostPath, kUserOnName, userOn);

  call.userName = fields.userName;
  call.userHandle = ParseUserOnHandle(userOn);
  call.localMode = fields.baud == 0;

  OpenDoorLine(console);
}

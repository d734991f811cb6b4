// Reading DOOR32.SYS and starting the call from it.
#include "door/console/door32.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/liner_config.h"
#include "door/console/door_line.h"
#include "platform/ascii_case.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/sysop_message.h"

namespace {

constexpr std::size_t kMaxDoor32Bytes = 64 * 1024;  // real ones are a few hundred bytes

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool ToNumber(std::string_view text, uint16_t* value) {
  text = TrimSpaces(text);
  if (text.empty() || text.size() > 5) return false;
  uint32_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  if (n > 65535) return false;
  *value = static_cast<uint16_t>(n);
  return true;
}

Door32Parse Fail(int line, std::string problem) {
  Door32Parse parse;
  parse.badLine = line;
  parse.problem = std::move(problem);
  return parse;
}

[[noreturn]] void ExitWithDoor32Problem(std::string_view path, std::string_view problem) {
  SysopLine("\xFE Error in " + std::string(path) + ": " + std::string(problem) + ", Halting\x07");
  EndProgram(0);
}

std::string ReadDoor32Text(std::string_view path) {
  int fd = OpenReadOnly(path);
  if (fd < 0) ExitWithDoor32Problem(path, std::string("cannot read it (") + strerror(errno) + ")");
  std::string text;
  std::array<uint8_t, 4096> chunk;
  while (text.size() < kMaxDoor32Bytes) {
    std::size_t n = ReadSome(fd, chunk, path);
    if (n == 0) break;
    text.append(reinterpret_cast<const char*>(chunk.data()), n);
  }
  CloseFile(fd, path);
  return text;
}

}  // namespace

bool NamesDoor32File(std::string_view parameter) {
  std::size_t slash = parameter.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? parameter : parameter.substr(slash + 1);
  return SameIgnoringAsciiCase(name, "DOOR32.SYS");
}

Door32Parse ParseDoor32(std::string_view text) {
  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < 7) {
    return Fail(static_cast<int>(lines.size()) + 1,
                "line " + std::to_string(lines.size() + 1) + " is missing (needs 7 lines)");
  }
  uint16_t commType = 0;
  if (!ToNumber(lines[0], &commType) || commType > 2) {
    return Fail(1, "line 1 (comm type) is not 0, 1 or 2");
  }
  Door32Parse parse;
  parse.call.commType = static_cast<CommType>(commType);
  if (parse.call.commType != CommType::Local && !ToNumber(lines[1], &parse.call.commHandle)) {
    return Fail(2, "line 2 (comm handle) is not a number");
  }
  parse.call.userName = MakeShortString(lines[5]);
  parse.call.userHandle = MakeShortString(lines[6]);
  if (lines.size() >= 11) parse.call.node = MakeShortString(lines[10]);
  parse.ok = true;
  return parse;
}

void StartFromDoor32(DoorConsole& console, std::string_view path) {
  Door32Parse parse = ParseDoor32(ReadDoor32Text(path));
  if (!parse.ok) ExitWithDoor32Problem(path, parse.problem);
  CallInfo& call = console.call;
  call.localMode = parse.call.commType == CommType::Local;
  call.port = call.localMode ? 0 : parse.call.commHandle;
  call.userName = parse.call.userName;
  call.userHandle = parse.call.userHandle;
  call.node = parse.call.node;
  call.dropFile = std::string(path);
  OpenDoorLine(console);
  console.line.telnet = parse.call.commType == CommType::Telnet;
}

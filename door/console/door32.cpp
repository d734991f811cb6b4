// Reading DOOR32.SYS as the hosts write it.
#include "door/console/door32.h"

#include "door/console/line_pace.h"
#include "door/console/text_lines.h"

namespace {

constexpr std::size_t kNeededLines = 7;  // up to the caller's handle

DropFileParse Fail(int line, std::string problem, std::string_view found) {
  DropFileParse parse;
  parse.badLine = line;
  parse.problem = std::move(problem);
  parse.found = std::string(found);
  return parse;
}

}  // namespace

DropFileParse ParseDoor32(std::string_view text) {
  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() < kNeededLines) {
    return Fail(static_cast<int>(lines.size()) + 1,
                "line " + std::to_string(lines.size() + 1) + " is missing (needs 7 lines)", "");
  }
  int commType = 0;
  if (ReadInt(lines[0], &commType) != NumberRead::Ok || commType < 0 || commType > 2) {
    return Fail(1, "line 1 (comm type) is not 0, 1 or 2", lines[0]);
  }
  DropFileParse parse;
  DropFileCall& call = parse.call;
  call.commType = static_cast<CommType>(commType);
  // A local file's handle is often left as a word or blank; only a line that
  // names a handle has to hold a usable one.
  NumberRead handle = ReadInt(lines[1], &call.commHandle);
  if (handle != NumberRead::Ok) call.commHandle = 0;
  if (call.commType != CommType::Local && handle == NumberRead::NotANumber) {
    return Fail(2, "line 2 (comm handle) is not a number", lines[1]);
  }
  if (call.commType != CommType::Local && handle == NumberRead::OutOfRange) {
    return Fail(2, "line 2 (comm handle) is out of range", lines[1]);
  }
  call.lineRate = LineRateFromText(lines[2]);
  call.hostName = std::string(lines[3]);
  call.userName = MakeShortString(lines[5]);
  call.userHandle = MakeShortString(lines[6]);
  call.minutesLeft = LineAsInt(lines, 9);
  if (lines.size() >= 11) call.node = MakeShortString(TrimSpaces(lines[10]));
  parse.ok = true;
  return parse;
}

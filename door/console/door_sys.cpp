// Reading DOOR.SYS as the hosts write it.
#include "door/console/door_sys.h"

#include <vector>

#include "door/console/line_pace.h"
#include "door/console/text_lines.h"

namespace {

constexpr std::size_t kNeededLines = 10;  // up to the caller's name
constexpr std::size_t kRateLine = 2;
constexpr std::size_t kNodeLine = 4;
constexpr std::size_t kNameLine = 10;
constexpr std::size_t kSecondsLine = 18;
constexpr std::size_t kMinutesLine = 19;
constexpr std::size_t kHandleLine = 36;
constexpr int kSecondsPerMinute = 60;

}  // namespace

DropFileParse ParseDoorSys(std::string_view text) {
  std::vector<std::string_view> lines = SplitLines(text);
  DropFileParse parse;
  if (lines.size() < kNeededLines) {
    parse.badLine = static_cast<int>(lines.size()) + 1;
    parse.problem = "line " + std::to_string(parse.badLine) + " is missing (needs 10 lines)";
    return parse;
  }
  DropFileCall& call = parse.call;
  call.lineRate = LineRateFromText(lines[kRateLine - 1]);
  call.node = MakeShortString(TrimSpaces(lines[kNodeLine - 1]));
  call.userName = MakeShortString(lines[kNameLine - 1]);
  std::string_view handle =
      lines.size() >= kHandleLine ? TrimSpaces(lines[kHandleLine - 1]) : std::string_view();
  call.userHandle = handle.empty() ? call.userName : MakeShortString(lines[kHandleLine - 1]);
  call.minutesLeft = LineAsInt(lines, kMinutesLine);
  std::optional<int> seconds = LineAsInt(lines, kSecondsLine);
  if (!call.minutesLeft && seconds) call.minutesLeft = *seconds / kSecondsPerMinute;
  parse.ok = true;
  return parse;
}

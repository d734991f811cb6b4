// Byte-exact drop files for a try-out call. Names longer than a field holds
// are cut, as a host's fixed record would cut them.
#include "tryout/drop_files.h"

#include <algorithm>

namespace {

constexpr std::size_t kExitInfoSize = 2363;
constexpr std::size_t kExitInfoNameOffset = 241;
constexpr std::size_t kUserOnSize = 214;
constexpr std::size_t kUserOnHandleOffset = 36;

// A short string at `offset`: the length byte, then the text, cut to fit
// both 255 characters and the record's end.
void PutShortString(std::string& record, std::size_t offset, std::string_view text) {
  std::size_t room = std::min<std::size_t>(255, record.size() - offset - 1);
  std::size_t length = std::min(room, text.size());
  record[offset] = static_cast<char>(length);
  record.replace(offset + 1, length, text.substr(0, length));
}

// A DOOR32.SYS line holds no line break; a name with one would shift every
// line after it.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

}  // namespace

std::string Door32SysText(const TryoutCaller& caller) {
  const std::string lines[] = {
      "2",
      std::to_string(caller.commHandle),
      std::to_string(caller.baud),
      "veltrin-tryout 1.0",
      "1",
      OneLine(caller.name),
      OneLine(caller.handle),
      "100",
      "60",
      "1",
      "1",
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string ExitInfoBytes(const TryoutCaller& caller) {
  std::string record(kExitInfoSize, '\0');
  record[0] = static_cast<char>(caller.baud & 0xFF);
  record[1] = static_cast<char>(caller.baud >> 8);
  PutShortString(record, kExitInfoNameOffset, caller.name);
  return record;
}

std::string UserOnBytes(const TryoutCaller& caller) {
  std::string record(kUserOnSize, '\0');
  PutShortString(record, kUserOnHandleOffset, caller.handle);
  return record;
}

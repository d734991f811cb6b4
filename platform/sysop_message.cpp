// The sysop's messages: one line, one write, to wherever the console's own
// copy of the caller's screen will not mix them into the caller's stream.
#include "platform/sysop_message.h"

#include <string>

#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "platform/sysop_console.h"
#include "platform/write_all.h"

namespace {

struct MessageTarget {
  int fd = 1;  // standard output
  bool toUnicode = false;
  bool chosen = false;  // until the program chooses, standard output decides for itself
};

MessageTarget gTarget;

}  // namespace

void SetSysopMessageTarget(int fd, bool toUnicode) {
  gTarget = MessageTarget{fd, toUnicode, true};
}

int SysopMessageFd() {
  return gTarget.fd;
}

void SysopLine(std::string_view cp437Text) {
  if (gTarget.fd < 0) return;  // no place the caller cannot see
  bool toUnicode = gTarget.chosen ? gTarget.toUnicode : ShowsUnicode(gTarget.fd);
  std::string line = toUnicode ? Cp437ToUtf8(cp437Text) : std::string(cp437Text);
  line += "\r\n";
  WriteAll(WriteTarget{gTarget.fd, false, false}, line);
}

void SysopLineWithDetail(std::string_view cp437Message, std::string_view detail) {
  SysopLine(cp437Message);
  SysopLine("  " + std::string(detail));
}

void FailWithDetail(std::string_view cp437Message, std::string_view detail, int code) {
  SysopLineWithDetail(cp437Message, detail);
  EndProgram(code);
}

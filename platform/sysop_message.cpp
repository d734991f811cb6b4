// The sysop's messages: one line, one write, to wherever the console's own
// copy of the caller's screen will not mix them into the caller's stream.
#include "platform/sysop_message.h"

#include <string>

#include "platform/cp437.h"
#include "platform/event_log.h"
#include "platform/program_exit.h"
#include "platform/terminal_traits.h"
#include "platform/write_all.h"

void SysopLine(std::string_view cp437Text) {
  const MessageTarget& target = SysopMessageTarget();
  if (target.fd >= 0) {  // below 0: no place the caller cannot see; the log still has it
    bool toUnicode = target.chosen ? target.toUnicode : ShowsUnicode(target.fd);
    std::string line = toUnicode ? Cp437ToUtf8(cp437Text) : std::string(cp437Text);
    line += "\r\n";
    // A console nobody reads holds a message only until the caller is gone.
    WriteAll(WriteTarget{target.fd, false, true}, line);
  }
  LogSysopMessage(cp437Text);
}

void SysopLineWithDetail(std::string_view cp437Message, std::string_view detail) {
  SysopLine(cp437Message);
  SysopLine("  " + std::string(detail));
}

void FailWithDetail(std::string_view cp437Message, std::string_view detail, int code) {
  SysopLineWithDetail(cp437Message, detail);
  EndProgram(code);
}

// The sysop's messages: one line, one write, to wherever the console's own
// copy of the caller's screen will not mix them into the caller's stream.
#include "platform/sysop_message.h"

#include <string>

#include "platform/cp437.h"
#include "platform/event_log.h"
#include "platform/terminal_traits.h"
#include "platform/write_all.h"

void SysopLine(std::string_view cp437Text) {
  const MessageTarget& target = SysopMessageTarget();
  bool toUnicode = target.chosen ? target.toUnicode : ShowsUnicode(target.fd);
  std::string line = toUnicode ? Cp437ToUtf8(cp437Text) : std::string(cp437Text);
  line += "\r\n";
  WriteAll(WriteTarget{target.fd, false, false}, line);
  LogSysopMessage(cp437Text);
}

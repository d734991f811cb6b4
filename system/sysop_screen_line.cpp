// Writing one message line to the sysop message target, converted to UTF-8
// when the target shows it.
#include "system/sysop_screen_line.h"

#include <string>

#include "portable/cp437.h"
#include "portable/message_target.h"
#include "system/terminal_traits.h"
#include "system/write_all.h"

void ShowSysopLine(std::string_view cp437Text) {
  const MessageTarget& target = SysopMessageTarget();
  if (target.fd < 0) return;  // no place the caller cannot see
  bool toUnicode = target.chosen ? target.toUnicode : MessagesShowUnicode(target.fd);
  std::string line = toUnicode ? Cp437ToUtf8(cp437Text) : std::string(cp437Text);
  line += "\r\n";
  // A console nobody reads holds a message only until the caller is gone.
  WriteAll(WriteTarget{target.fd, false, true}, line);
}

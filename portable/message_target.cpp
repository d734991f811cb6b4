// The one record of where the sysop's messages go, set by the program once it
// knows whether the caller's line is the console's own stream.
#include "portable/message_target.h"

namespace {

MessageTarget gTarget;

}  // namespace

void SetSysopMessageTarget(int fd, bool toUnicode) {
  gTarget = MessageTarget{fd, toUnicode, true};
}

void SetSysopMessagesToSystemLog(bool on) {
  gTarget.toSystemLog = on;
}

const MessageTarget& SysopMessageTarget() {
  return gTarget;
}

int SysopMessageFd() {
  return gTarget.fd;
}

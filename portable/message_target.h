// Where the sysop's messages go: a descriptor and whether it shows CP437 as
// UTF-8. Kept apart from the writing of messages so that leaving the program
// on Ctrl-C can find it without going through the layer's write loop.
#pragma once

struct MessageTarget {
  int fd = 1;  // standard output
  bool toUnicode = false;
  bool chosen = false;  // until the program chooses, standard output decides for itself
  bool toSystemLog = false;  // no console shows them: the system log gets them too
};

// Until called: standard output, converted when it is a UTF-8 terminal.
void SetSysopMessageTarget(int fd, bool toUnicode);
const MessageTarget& SysopMessageTarget();
// After SetSysopMessageTarget, which turns it off: whether the messages also
// go to the system log.
void SetSysopMessagesToSystemLog(bool on);
int SysopMessageFd();

// The system log on POSIX: syslog(3), opened on the first message only, so a
// visit that has nothing to tell costs no socket.
#include "platform/system_log.h"

#include <syslog.h>

#include <string>

#include "platform/cp437.h"

void SystemLogLine(std::string_view cp437Text) {
  static bool opened = false;
  if (!opened) {
    openlog("veltrin", LOG_PID, LOG_USER);
    opened = true;
  }
  std::string printable;
  for (char c : cp437Text) {
    if (static_cast<unsigned char>(c) >= 32) printable.push_back(c);
  }
  syslog(LOG_NOTICE, "%s", Cp437ToUtf8(printable).c_str());
}

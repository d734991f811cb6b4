// The system log on POSIX: syslog(3), opened on the first message only, so a
// visit that has nothing to tell costs no socket.
#include "system/system_log.h"

#include <syslog.h>
#include <time.h>

#include <string>

#include "portable/cp437.h"

namespace {

bool gOpened = false;

}  // namespace

void OpenSystemLog() {
  if (gOpened) return;
  tzset();  // the time zone, which the messages' stamps need, is read now too
  openlog("veltrin", LOG_PID | LOG_NDELAY, LOG_USER);
  gOpened = true;
}

void SystemLogLine(std::string_view cp437Text) {
  if (!gOpened) {
    openlog("veltrin", LOG_PID, LOG_USER);
    gOpened = true;
  }
  std::string printable;
  for (char c : cp437Text) {
    if (static_cast<unsigned char>(c) >= 32) printable.push_back(c);
  }
  syslog(LOG_NOTICE, "%s", Cp437ToUtf8(printable).c_str());
}

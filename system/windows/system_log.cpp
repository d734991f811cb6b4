// No system log on Windows: a door there always has its console or the log
// file, so the messages are not sent anywhere else.
#include "system/system_log.h"

void SystemLogLine(std::string_view) {}

void OpenSystemLog() {}

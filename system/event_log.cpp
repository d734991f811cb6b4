// The log's target, held for the whole run like the sysop message target.
// Lines wait in memory until the program knows where its log is (the data
// folder is known only once the configuration has been read). The lines' text
// is portable/event_line's.
#include "system/event_log.h"

#include <ctime>
#include <string>
#include <vector>

#include "portable/event_line.h"
#include "portable/log_text.h"
#include "system/log_file.h"
#include "system/shared_files.h"
#include "system/sysop_screen_line.h"

namespace {

enum class LogState { Waiting, Writing, Off };

struct EventLogTarget {
  LogState state = LogState::Waiting;
  std::string path;
  std::string lockPath;
  std::string source;
  std::vector<std::string> held;  // lines logged while Waiting
  bool warned = false;
};

constexpr std::size_t kMostHeldLines = 64;

EventLogTarget gLog;

void Write(const std::string& line) {
  int err = AppendLogLine(gLog.path, gLog.lockPath, line, kLogLimitBytes);
  if (err == 0 || gLog.warned) return;
  gLog.warned = true;
  std::string warning = "\xFE The log " + gLog.path + " cannot be written (";
  warning += SharedFileErrorText(err);
  warning += "); the door goes on without it";
  ShowSysopLine(warning);  // on the screen only: the log cannot take it
}

}  // namespace

void SetEventLog(std::string_view path, std::string_view lockPath, std::string_view source) {
  std::vector<std::string> held = std::move(gLog.held);
  gLog = EventLogTarget{LogState::Writing, std::string(path), std::string(lockPath),
                        std::string(source), {}, false};
  for (const std::string& line : held) Write(WithEventSource(line, gLog.source));
}

void SetEventLogSource(std::string_view source) {
  gLog.source = std::string(source);
}

std::string EventLogPath() {
  return gLog.state == LogState::Off ? std::string() : gLog.path;
}

std::string EventLogLockPath() {
  return gLog.state == LogState::Off ? std::string() : gLog.lockPath;
}

void TurnEventLogOff() {
  gLog = EventLogTarget{};
  gLog.state = LogState::Off;
}

void LogEvent(std::string_view event, std::string_view fields) {
  if (gLog.state == LogState::Off) return;
  std::string line = EventLine(UtcTimeText(std::time(nullptr)), event, fields);
  if (gLog.state == LogState::Writing) {
    Write(WithEventSource(line, gLog.source));
  } else if (gLog.held.size() < kMostHeldLines) {
    gLog.held.push_back(std::move(line));
  }
}

void LogSysopMessage(std::string_view cp437Text) {
  LogEvent("message", LogField("text", SysopMessageLogText(cp437Text)));
}

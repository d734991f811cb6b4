// The log's target, held for the whole run like the sysop message target.
// Lines wait in memory until the program knows where its log is (the data
// folder is known only once the configuration has been read).
#include "system/event_log.h"

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "system/log_file.h"
#include "portable/log_text.h"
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
  for (std::string& line : held) {
    std::size_t space = line.find(' ');
    Write(line.substr(0, space + 1) + gLog.source + line.substr(space));
  }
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
  std::string line = UtcTimeText(std::time(nullptr));
  if (gLog.state == LogState::Writing) {
    line += ' ';
    line += gLog.source;
  }
  line += ' ';
  line += event;
  line += fields;
  line += '\n';
  if (gLog.state == LogState::Writing) {
    Write(line);
  } else if (gLog.held.size() < kMostHeldLines) {
    gLog.held.push_back(std::move(line));
  }
}

namespace {

std::string WithoutScreenSequences(std::string_view text) {
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      i += 2;
      while (i < text.size() && (text[i] < 0x40 || text[i] > 0x7E)) ++i;
      continue;
    }
    kept += text[i];
  }
  return kept;
}

}  // namespace

void LogSysopMessage(std::string_view cp437Text) {
  std::string kept = WithoutScreenSequences(cp437Text);
  std::string_view text = kept;
  if (text.starts_with("\xFE ")) text.remove_prefix(2);
  while (!text.empty() && (text.back() == '\x07' || text.back() == ' ')) text.remove_suffix(1);
  LogEvent("message", LogField("text", LogTextFromCp437(text)));
}

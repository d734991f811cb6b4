// The door's log lines and history lines. Each is one append; none of them
// can stop the visit, and the caller sees nothing of them.
#include "door/wall/visit_log.h"

#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>

#include "door/wall/wall_render.h"
#include "history/liner_history.h"
#include "system/dos_files.h"
#include "system/event_log.h"
#include "system/log_file.h"
#include "portable/log_text.h"
#include "store/data_folder.h"
#include "store/wall_file.h"

namespace {

// Chooses where the visit is logged and writes its start and saved-liner records. OpenVisitLog
// comes first, since it sets the path, lock and source that later events use; LogVisitStart then
// adds the node to the source. Log and history appends are both given the wall's lock file.
std::string ProcessSource() {
  return "pid=" + std::to_string(getpid());
}

}  // namespace

// Links are followed only where ResolveDataFile trusts them; a refused one is
// then refused again by the append, which never follows a link.
std::string LoggedDataFile(const ShortString& dataPath, std::string_view name) {
  std::string path;
  if (ResolveDataFile(dataPath, name, &path) != 0) path = DataFilePath(dataPath, name);
  return path;
}

std::string VisitLogPath(const DoorOptions& options, const ShortString& dataPath) {
  return options.logFile.empty() ? LoggedDataFile(dataPath, kLogFileName) : options.logFile;
}

void OpenVisitLog(const DoorOptions& options, const ShortString& dataPath) {
  // Tested first, so switching the log off wins over a log file that was also named.
  if (options.logOff) {
    TurnEventLogOff();
    return;
  }
  SetEventLog(VisitLogPath(options, dataPath), LoggedDataFile(dataPath, kWallLockName),
              ProcessSource());
}

void LogVisitStart(const CallInfo& call) {
  if (!call.node.text.empty()) {
    // Set before the start event, so that line already carries the node, as in node="3" pid=412.
    // Without a node the source from OpenVisitLog stays.
    SetEventLogSource("node=\"" + LogTextFromCp437(call.node.text) + "\" " + ProcessSource());
  }
  std::string fields = LogField("handle", LogTextFromCp437(call.userHandle.text));
  fields += LogField("name", LogTextFromCp437(call.userName.text));
  // The path is in the system's own encoding, unlike the CP437 names above, hence the other
  // converter.
  fields += LogField("dropfile", LogTextFromNative(call.dropFile));
  fields += LogField("call", call.localMode ? "local" : "remote");
  LogEvent("start", fields);
}

std::string PlainLinerText(std::string_view text) {
  std::string plain;
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    if (byte != kNextColorCode && byte != kPreviousColorCode) plain += c;
  }
  return plain;
}

void LogSavedLiner(const CallInfo& call, const CallerLiner& liner, const ShortString& dataPath) {
  const Signature& signature = liner.signature;
  // The log gets the plain text, while the history line below is handed the liner with its colour
  // codes.
  std::string fields = LogField("text", LogTextFromCp437(PlainLinerText(liner.text.text)));
  fields += LogField("signed", signature.word);
  fields += LogField("author", LogTextFromCp437(signature.author.text));
  // The real handle is logged whatever the signature: an anonymous liner has signed "anonymous",
  // author "!! Lamer !!" and the caller's own handle here.
  fields += LogField("caller", LogTextFromCp437(call.userHandle.text));
  LogEvent("saved", fields);

  std::string line = HistoryLine(std::time(nullptr), call.node.text, call.userHandle.text,
                                 signature.word, signature.author.text, liner.text.text);
  int err = AppendLogLine(LoggedDataFile(dataPath, kHistoryFileName),
                          LoggedDataFile(dataPath, kWallLockName),
                          line, 0);
  // The liner is already in the wall by now, so a failed history append costs a log message and
  // nothing more.
  if (err != 0) {
    LogEvent("message", LogField("text", LogTextFromCp437(std::string(kHistoryFileName) +
                                                           " cannot be written: " +
                                                           std::strerror(err))));
  }
}

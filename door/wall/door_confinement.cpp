// Confining the door (see door_confinement.h); what this system could not take
// away is said once in the log.
#include "door/wall/door_confinement.h"

#include "history/liner_history.h"
#include "system/confinement.h"
#include "system/event_log.h"
#include "portable/log_text.h"
#include "portable/message_target.h"
#include "system/system_log.h"
#include "store/wall_confinement.h"
#include "store/wall_file.h"
#include "wallview/background_lines.h"

namespace {

void LogConfinement(const std::string& text) {
  LogEvent("message", LogField("text", LogTextFromNative(text)));
}

}  // namespace

void ConfineDoor(const ShortString& dataPath, const std::string& htmlFile, bool noConfine) {
  if (noConfine) {
    LogConfinement("The door keeps every right during the visit (--no-confine)");
    return;
  }
  // Messages that no console shows go to the system log: its socket is
  // connected now, as no socket can be opened later.
  if (SysopMessageTarget().toSystemLog) OpenSystemLog();
  ConfinementPlan plan = WallFolderPlan(
      dataPath, {kWallFileName, kWallLockName, kHistoryFileName, kBackgroundFileName},
      {EventLogPath(), EventLogLockPath(), htmlFile});
  Confinement done = ConfineProcess(plan);
  if (!done.missing.empty()) LogConfinement("Confinement: " + done.missing);
}

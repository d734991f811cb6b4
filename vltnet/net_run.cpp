// The run's shared steps. The state is written atomically, so a run killed
// at any moment leaves the state before it or after it.
#include "vltnet/net_run.h"

#include "system/event_log.h"
#include "portable/log_text.h"
#include "system/write_all.h"
#include "vltnet/net_files.h"

void NetSay(std::string_view text) {
  WriteAll(WriteTarget{2, false, false}, text);
}

int NetFail(int code, const std::string& text) {
  NetSay("vltnet: " + text + "\n");
  return code;
}

void NoteError(NetRun& run, const std::string& problem) {
  run.state.lastError = UtcTimeText(run.now) + " " + problem;
  LogEvent("error", LogField("text", LogTextFromCp437(problem)));
  std::string saveProblem = WriteFileText(run.statePath, NetStateText(run.state, UtcTimeText(run.now)));
  if (!saveProblem.empty()) NetSay("vltnet: " + saveProblem + "\n");
}

int SaveState(NetRun& run) {
  std::string problem = WriteFileText(run.statePath, NetStateText(run.state, UtcTimeText(run.now)));
  if (problem.empty()) return 0;
  LogEvent("error", LogField("text", LogTextFromCp437(problem)));
  return NetFail(1, problem);
}

int FailRun(NetRun& run, std::string_view what, int code, const std::string& problem) {
  NoteError(run, std::string(what) + " failed: " + problem);
  return NetFail(code, problem);
}

int TakeRunLock(const NetRun& run, RunLock& lock) {
  std::string path = DataFile(run.folder.dataPath, kNetLockName);
  int err = LockSharedFile(path, lock.lock);
  if (err == 0) return 0;
  if (err == ETIMEDOUT) return NetFail(err, path + ": another vltnet run holds the lock; try again later");
  return NetFail(err, path + ": " + SharedFileErrorText(err));
}

void ReleaseRunLock(RunLock& lock) {
  UnlockShared(lock.lock);
}

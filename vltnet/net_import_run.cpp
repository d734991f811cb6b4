// The import's files in their order: the wall first (under its lock, through
// the store's locked rewrite, so a caller saving at that moment loses
// nothing), then the history and the MSGID set, then the state. A run killed
// between them takes the same messages again next time, and the merge never
// shows a liner twice.
#include "vltnet/net_import_run.h"

#include <cerrno>

#include "ftn/le_bytes.h"
#include "history/history_file.h"
#include "system/dos_files.h"
#include "system/event_log.h"
#include "system/log_file.h"
#include "portable/log_text.h"
#include "system/shared_files.h"
#include "system/write_all.h"
#include "store/wall_file.h"
#include "vltnet/net_files.h"
#include "vltnet/net_import.h"

namespace {

constexpr int kFileProblem = 1;
constexpr std::size_t kBaseLimit = std::size_t{64} << 20;
constexpr std::size_t kIdsLimit = std::size_t{256} << 20;

struct JamTexts {
  std::string headers;
  std::string texts;
  std::string index;
};

// "" and the files, or the problem. *absent: the base is not made yet.
std::string ReadJamFiles(const std::string& base, JamTexts& jam, bool* absent) {
  std::string problem =
      ReadFileText(ResolveExistingPath(base + ".jhr"), kBaseLimit, &jam.headers, absent);
  if (!problem.empty()) return problem;
  for (auto [extension, text] : {std::pair{".jdt", &jam.texts}, std::pair{".jdx", &jam.index}}) {
    problem = ReadFileText(ResolveExistingPath(base + extension), kBaseLimit, text);
    if (!problem.empty()) return problem;
  }
  return {};
}

void LogPlan(const ImportPlan& plan) {
  for (const ImportLog& log : plan.logs) {
    std::string fields = LogField("msgid", LogTextFromCp437(log.msgid)) +
                         LogField("reason", LogTextFromCp437(log.reason));
    LogEvent(log.event, fields);
    if (log.event == "refused") NetSay("vltnet: refused " + log.msgid + ": " + log.reason + "\n");
  }
}

}  // namespace

int Import(NetRun& run) {
  const ShortString& dataPath = run.folder.dataPath;
  if (run.net.jam.empty()) {
    return NetFail(kFileProblem, DataFile(dataPath, kNetConfigName) +
                                     ": no jam = ... line (the echo's JAM base, without extension)");
  }
  std::string basePath = SettingPath(dataPath, run.net.jam);
  JamTexts jam;
  bool absent = false;
  std::string problem = ReadJamFiles(basePath, jam, &absent);
  if (absent) {
    LogEvent("imported", LogField("liners", "0") +
                             LogField("note", "no JAM base yet at " + LogTextFromNative(basePath)));
    NetSay("vltnet: no JAM base at " + basePath + ".jhr yet (the tosser makes it with the echo's "
           "first message); nothing imported\n");
    run.state.lastImport = UtcTimeText(run.now);
    run.state.lastImportCount = 0;
    return SaveState(run);
  }
  if (!problem.empty()) return FailRun(run, "import", kFileProblem, problem);
  JamRead base = ReadJamBase(JamFiles{BytesOf(jam.headers), BytesOf(jam.texts), BytesOf(jam.index)});
  for (const std::string& broken : base.problems) {
    LogEvent("refused", LogField("reason", LogTextFromCp437(basePath + ": " + broken)));
    NetSay("vltnet: " + basePath + ": " + broken + "\n");
  }

  std::string historyPath = DataFile(dataPath, kHistoryFileName);
  HistoryFile historyFile = ReadHistoryFile(historyPath);
  if (!historyFile.problem.empty() && historyFile.error != ENOENT) {
    return FailRun(run, "import", kFileProblem, historyFile.problem);
  }
  std::vector<HistoryEntry> history = ReadHistoryText(historyFile.text).entries;
  std::string idsPath = DataFile(dataPath, kNetIdsName);
  std::string idsText;
  ReadFileText(idsPath, kIdsLimit, &idsText);

  ImportInput input{&base, &history, &run.net, &run.folder.config, ParseSeenIds(idsText),
                    run.state.jamHighest, run.now};
  ImportPlan plan = PlanImport(input);
  LogPlan(plan);
  if (!plan.change.mergeIn.empty() || !plan.change.takeOff.empty()) {
    LinerWall wall;
    WallChange none;
    none.linerCount = plan.change.linerCount;
    int err = RewriteWall(dataPath, none, wall, nullptr, &plan.change);
    if (err != 0) {
      return FailRun(run, "import", err, DataFile(dataPath, kWallFileName) + ": " +
                                             SharedFileErrorText(err) + "; nothing was imported");
    }
  }
  if (!plan.historyLines.empty()) {
    int err = AppendLogLine(historyPath, DataFile(dataPath, kWallLockName), plan.historyLines, 0);
    if (err != 0) NoteError(run, historyPath + ": " + SharedFileErrorText(err));
  }
  problem = WriteFileText(idsPath, SeenIdsText(plan.seen));
  if (!problem.empty()) return FailRun(run, "import", kFileProblem, problem);
  run.state.jamHighest = plan.jamHighest;
  run.state.lastImport = UtcTimeText(run.now);
  run.state.lastImportCount = plan.liners + plan.withdrawals;
  if (base.problems.empty()) run.state.lastError.clear();
  else run.state.lastError = UtcTimeText(run.now) + " " + basePath + ": " + base.problems.back();
  if (int code = SaveState(run)) return code;
  LogEvent("imported", LogField("liners", std::to_string(plan.liners)) +
                           LogField("withdrawals", std::to_string(plan.withdrawals)));
  WriteStandardOutput("imported " + std::to_string(plan.liners) + " liner(s) and " +
                      std::to_string(plan.withdrawals) + " withdrawal(s)\n");
  return 0;
}

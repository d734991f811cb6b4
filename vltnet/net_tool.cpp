// The commands' shared setup and export and status. Every run that changes
// anything holds VLTNET.LCK, writes one line to VELTRIN.LOG and keeps its
// outcome in VLTNET.STA, so status can tell what happened last and nothing
// goes nowhere without a trace.
#include "vltnet/net_tool.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "ftn/le_bytes.h"
#include "ftn/net_config.h"
#include "ftn/packet.h"
#include "history/history_file.h"
#include "history/liner_history.h"
#include "system/event_log.h"
#include "portable/log_text.h"
#include "portable/message_target.h"
#include "system/path_facts.h"
#include "system/published_file.h"
#include "system/run_command.h"
#include "system/second_wait.h"
#include "system/shared_files.h"
#include "system/terminal_traits.h"
#include "system/write_all.h"
#include "store/wall_file.h"
#include "store/wall_folder.h"
#include "vltnet/net_export.h"
#include "vltnet/net_files.h"
#include "vltnet/net_import_run.h"
#include "vltnet/net_options.h"
#include "vltnet/net_run.h"
#include "vltnet/net_state.h"
#include "vltnet/net_status.h"

namespace {

constexpr int kFileProblem = 1;
constexpr int kUsageProblem = 2;
constexpr int kTossProblem = 3;
constexpr std::size_t kIniLimit = 1 << 16;
constexpr std::string_view kLogFileName = "VELTRIN.LOG";
constexpr int kNameTries = 1000;

int SetUp(const NetOptions& options, NetRun& run) {
  WallFolderFound found = FindWallFolder(options.dataFolder, "vltnet");
  if (found.code != 0) return NetFail(found.code, found.problem);
  if (!found.warning.empty()) NetSay("vltnet: " + found.warning + "\n");
  run.folder = found.folder;
  const ShortString& dataPath = run.folder.dataPath;
  std::string iniPath = DataFile(dataPath, kNetConfigName);
  std::string text;
  bool missing = false;
  std::string problem = ReadFileText(iniPath, kIniLimit, &text, &missing);
  if (!problem.empty()) {
    return NetFail(kFileProblem, problem + (missing ? "\nWrite it with the keys address, area, "
                                                      "tag, inbound and jam (man vltnet)."
                                                    : ""));
  }
  NetConfigRead read = ParseNetConfig(text);
  if (!read.config) return NetFail(kFileProblem, iniPath + ": " + read.problem);
  run.net = *read.config;
  run.now = std::time(nullptr);
  run.statePath = DataFile(dataPath, kNetStateName);
  SetEventLog(DataFile(dataPath, kLogFileName), DataFile(dataPath, kWallLockName),
              "tool=vltnet pid=" + std::to_string(getpid()));
  return 0;
}

void ReadState(NetRun& run) {
  std::string text;
  ReadFileText(run.statePath, kIniLimit, &text);
  run.state = ParseNetState(text);
}

std::string PacketName(uint32_t serial) {
  char name[16];
  std::snprintf(name, sizeof name, "%08x.pkt", serial);
  return name;
}

// Writes the packet under the next free name: never one by the second, never
// over a packet that is there. 0 and *path, or the errno.
int PublishPacket(const std::string& inbound, const std::string& bytes, NetState& state,
                  std::time_t now, std::string* path) {
  uint32_t serial = std::max(state.packetSerial, static_cast<uint32_t>(now));
  for (int tries = 0; tries < kNameTries; ++tries) {
    ++serial;
    *path = FullPath(inbound + (inbound.ends_with('/') ? "" : "/") + PacketName(serial));
    int err = PublishNewFile(*path, BytesOf(bytes));
    if (err == EEXIST) continue;
    if (err == 0) {
      state.packetSerial = serial;
      state.lastPacket = *path;
    }
    return err;
  }
  return EEXIST;
}

Packet PacketOf(const ExportPlan& plan, const NetRun& run) {
  EchoTarget target{run.net.address, run.net.address, run.net.area,
                    run.net.tag + " one-liner wall"};
  Packet packet{run.net.address, run.net.address, run.now, "", {}};
  for (const NetLiner& liner : plan.liners) packet.messages.push_back(LinerMessage(liner, target));
  for (const NetWithdrawal& withdrawal : plan.withdrawals) {
    packet.messages.push_back(WithdrawalMessage(withdrawal, target));
  }
  return packet;
}

// A tosser names the packets it makes by the second (crashmail does), so two
// tosses in one second would write the same packet name and the second would
// replace the first: a toss never starts in a second the last one ended in.
int RunToss(NetRun& run) {
  if (run.net.toss.empty()) return 0;
  SleepPastSecond(static_cast<std::time_t>(run.state.lastTossEnd));
  CommandRun toss = RunShellCommand(run.net.toss);
  run.state.lastTossEnd = SecondNow();
  if (int code = SaveState(run)) return code;
  std::string fields = LogField("command", LogTextFromNative(run.net.toss));
  if (toss.error != 0) {
    fields += LogField("error", SharedFileErrorText(toss.error));
  } else {
    fields += LogField("exit", std::to_string(toss.exitCode));
  }
  LogEvent("toss", fields);
  if (toss.error == 0 && toss.exitCode == 0) return 0;
  std::string problem = "the toss command \"" + run.net.toss + "\" " +
                        (toss.error != 0 ? std::string("could not start: ") + SharedFileErrorText(toss.error)
                                         : "ended with exit code " + std::to_string(toss.exitCode));
  NoteError(run, problem);
  return NetFail(kTossProblem, problem + "; the packet waits in the inbound for the next toss");
}

int Export(NetRun& run) {
  if (run.net.inbound.empty()) {
    return NetFail(kFileProblem, DataFile(run.folder.dataPath, kNetConfigName) +
                                     ": no inbound = ... line (the tosser's local inbound folder)");
  }
  std::string historyPath = DataFile(run.folder.dataPath, kHistoryFileName);
  HistoryFile history = ReadHistoryFile(historyPath);
  if (!history.problem.empty() && history.error != ENOENT) {
    return FailRun(run, "export", kFileProblem, history.problem);
  }
  ExportPlan plan = PlanExport(history.text, run.state.historyOffset, run.net, run.folder.config);
  for (const std::string& note : plan.notes) LogEvent("note", LogField("text", LogTextFromCp437(note)));
  std::string packetPath;
  std::size_t sent = plan.liners.size() + plan.withdrawals.size();
  if (sent > 0) {
    std::string inbound = SettingPath(run.folder.dataPath, run.net.inbound);
    int err = PublishPacket(inbound, BuildPacket(PacketOf(plan, run)), run.state, run.now, &packetPath);
    if (err != 0) {
      return FailRun(run, "export", err, packetPath + ": " + SharedFileErrorText(err) +
                                              "; nothing was exported, the next export tries again");
    }
  }
  run.state.historyOffset = plan.newOffset;
  run.state.lastExport = UtcTimeText(run.now);
  run.state.lastExportCount = sent;
  run.state.lastError.clear();
  if (int code = SaveState(run)) return code;
  std::string fields = LogField("liners", std::to_string(plan.liners.size())) +
                       LogField("withdrawals", std::to_string(plan.withdrawals.size()));
  if (!packetPath.empty()) fields += LogField("packet", LogTextFromNative(packetPath));
  LogEvent("exported", fields);
  WriteStandardOutput("exported " + std::to_string(plan.liners.size()) + " liner(s) and " +
                      std::to_string(plan.withdrawals.size()) + " withdrawal(s)" +
                      (packetPath.empty() ? std::string() : " in " + packetPath) + "\n");
  return sent > 0 ? RunToss(run) : 0;
}

int Status(NetRun& run) {
  std::string history = ReadHistoryFile(DataFile(run.folder.dataPath, kHistoryFileName)).text;
  ExportPlan waiting = PlanExport(history, run.state.historyOffset, run.net, run.folder.config);
  bool packetWaits = !run.state.lastPacket.empty() && PathExists(run.state.lastPacket);
  WriteStandardOutput(NetStatusText(run.net, run.state, waiting, packetWaits));
  return 0;
}

}  // namespace

int RunNetTool(int argc, char** argv) {
  SetSysopMessageTarget(2, ShowsUnicode(2));
  TurnEventLogOff();  // until the data folder is known
  NetCommandLine parsed =
      ParseNetCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  const NetOptions& options = parsed.options;
  if (!parsed.problem.empty()) return NetFail(kUsageProblem, parsed.problem + "\nTry vltnet --help.");
  if (options.help || options.version) {
    WriteStandardOutput(options.help ? NetToolHelp() : NetToolVersion());
    return 0;
  }
  NetRun run;
  if (int code = SetUp(options, run)) return code;
  if (options.command == NetCommand::Status) {
    ReadState(run);
    return Status(run);
  }
  RunLock lock;
  if (int code = TakeRunLock(run, lock)) return code;
  ReadState(run);  // under the lock: the run before may have just moved it on
  int code = options.command == NetCommand::Export ? Export(run) : Import(run);
  ReleaseRunLock(lock);
  return code;
}

// The commands. Reading is done with the quiet readers (a problem comes back
// as words); the only change, remove, goes through the store's locked rewrite
// that the door's saves use, so a node saving at that moment loses nothing.
#include "vltwall/wall_tool.h"

#include <unistd.h>

#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "history/history_file.h"
#include "history/liner_history.h"
#include "system/confinement.h"
#include "system/event_log.h"
#include "system/log_file.h"
#include "portable/log_text.h"
#include "portable/message_target.h"
#include "system/shared_files.h"
#include "system/terminal_traits.h"
#include "system/whole_file.h"
#include "system/write_all.h"
#include "store/config_read.h"
#include "store/data_folder.h"
#include "system/record_file.h"
#include "store/wall_confinement.h"
#include "store/wall_file.h"
#include "store/wall_folder.h"
#include "vltwall/tool_messages.h"
#include "vltwall/wall_backup.h"
#include "vltwall/wall_listing.h"
#include "vltwall/wall_tool_options.h"
#include "wallview/background_lines.h"
#include "wallview/page_file.h"
#include "wallview/wall_page.h"

namespace {

constexpr int kFileProblem = kToolFileProblem;
constexpr int kUsageProblem = kToolUsageProblem;
constexpr std::string_view kLogFileName = "VELTRIN.LOG";


int FindFolder(const WallToolOptions& options, WallFolder* folder) {
  WallFolderFound found = FindWallFolder(options.dataFolder, "vltwall");
  if (found.code != 0) return ToolFail(found.code, found.problem);
  if (!found.warning.empty()) ToolSay("vltwall: " + found.warning + "\n");
  *folder = found.folder;
  return 0;
}

int ReadWall(const WallFolder& folder, LinerWall* wall) {
  RecordRead read = ReadRecordFile(DataFile(folder.dataPath, kWallFileName), kWallRecordSize);
  if (!read.problem.empty()) {
    std::string hint = read.cutShort
                           ? "\nThe wall file is damaged and vltwall leaves it as it is; the door "
                             "stops on it with exit code 100 until it is removed (the door then "
                             "starts an empty wall) or replaced."
                           : "\nIs the data folder \"" + folder.dataPath.text +
                                 "\" right? --data DIR names another.";
    return ToolFail(kFileProblem, read.problem + hint);
  }
  *wall = DecodeWall(std::span<const uint8_t, kWallRecordSize>(read.bytes.data(), kWallRecordSize));
  return 0;
}

int List(const WallToolOptions& options, const WallFolder& folder) {
  LinerWall wall;
  if (int code = ReadWall(folder, &wall)) return code;
  bool colours = !options.plain && IsTerminal(1);
  WriteStandardOutput(WallListing(folder.config, wall, colours));
  return 0;
}

std::string RemovedLine(const LinerSlot& slot) {
  return LogField("author", LogTextFromCp437(slot.author.text)) +
         LogField("text", LogTextFromCp437(slot.text.text));
}

int Remove(const WallToolOptions& options, const WallFolder& folder) {
  std::size_t shown = ShownSlots(folder.config.linerCount);
  for (std::size_t slot : options.slots) {
    if (slot > shown) {
      return ToolFail(kUsageProblem, "slot " + std::to_string(slot) + " is not on the wall (slots 1 to " +
                                     std::to_string(shown) + " are shown); nothing was removed");
    }
  }
  LinerWall wall;
  if (int code = ReadWall(folder, &wall)) return code;
  SetEventLog(DataFile(folder.dataPath, kLogFileName), DataFile(folder.dataPath, kWallLockName),
              "tool=vltwall pid=" + std::to_string(getpid()));
  WallChange change;
  change.linerCount = folder.config.linerCount;
  change.removeSlots = options.slots;
  LinerWall before;  // the wall as the lock found it: a node may have saved since the read
  int err = RewriteWall(folder.dataPath, change, wall, &before);
  if (err != 0) {
    return ToolFail(err, DataFile(folder.dataPath, kWallFileName) + ": " + SharedFileErrorText(err) +
                         "; nothing was removed");
  }
  std::string history;
  for (std::size_t slot : options.slots) {
    const LinerSlot& removed = before.slots[slot - 1];
    LogEvent("removed", LogField("slot", std::to_string(slot)) + RemovedLine(removed));
    WriteStandardOutput("removed slot " + std::to_string(slot) + "\n");
    if (!removed.text.text.empty()) {
      history += TakenOffHistoryLine(std::time(nullptr), "removed", removed.author.text,
                                     removed.text.text, "");
    }
  }
  // The history keeps the removal too, so a wall network withdraws the liner.
  if (!history.empty()) {
    int historyErr = AppendLogLine(DataFile(folder.dataPath, kHistoryFileName),
                                   DataFile(folder.dataPath, kWallLockName), history, 0);
    if (historyErr != 0) {
      ToolSay("vltwall: " + DataFile(folder.dataPath, kHistoryFileName) + ": " +
          SharedFileErrorText(historyErr) + "; the removal is not in the history\n");
    }
  }
  return 0;
}

int History(const WallFolder& folder) {
  std::string path = DataFile(folder.dataPath, kHistoryFileName);
  HistoryFile file = ReadHistoryFile(path);
  if (file.error == ENOENT) {
    ToolSay("vltwall: " + path + " does not exist yet: no liner has been saved since the door "
        "began keeping it\n");
    return 0;
  }
  if (file.error != 0) return ToolFail(kFileProblem, file.problem);
  HistoryRead read = ReadHistoryText(file.text);  // past the limit: as far as it was read
  std::string out;
  for (const HistoryEntry& entry : read.entries) out += HistoryListingLine(entry);
  WriteStandardOutput(out);
  if (read.unreadable > 0) {
    ToolSay("vltwall: " + std::to_string(read.unreadable) + " line(s) of " + path +
        " are no history lines and were left out\n");
  }
  return 0;
}

int Html(const WallToolOptions& options, const WallFolder& folder) {
  LinerWall wall;
  if (int code = ReadWall(folder, &wall)) return code;
  if (!options.htmlFile.empty()) {
    PageWrite written = WriteWallPage(folder.config, wall, options.htmlFile);
    if (written.error == 0) return 0;
    int code = written.background ? kFileProblem : written.error;
    return ToolFail(code, written.path + ": " + SharedFileErrorText(written.error));
  }
  std::string backgroundPath = DataFile(folder.dataPath, kBackgroundFileName);
  std::string background;
  if (int err = ReadWholeFile(backgroundPath, kPageBackgroundLimit, &background)) {
    return ToolFail(kFileProblem, backgroundPath + ": " + SharedFileErrorText(err));
  }
  WriteStandardOutput(WallPageHtml(WallScreen(background, folder.config, wall)));
  return 0;
}

}  // namespace

int RunWallTool(int argc, char** argv) {
  SetSysopMessageTarget(2, MessagesShowUnicode(2));
  TurnEventLogOff();  // only remove, which changes the wall, is logged
  WallToolCommandLine parsed =
      ParseWallToolCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  const WallToolOptions& options = parsed.options;
  if (!parsed.problem.empty()) return ToolFail(kUsageProblem, parsed.problem + "\nTry vltwall --help.");
  if (options.help || options.version) {
    WriteStandardOutput(options.help ? WallToolHelp() : WallToolVersion());
    return 0;
  }
  WallFolder folder;
  if (int code = FindFolder(options, &folder)) return code;
  // The folder is known: from here on the tool reaches only the wall's files
  // (and where their links lead), the page's folder, and for a backup or a
  // restore the archive's folder and the layout's (the current one).
  bool archive = options.command == WallCommand::Backup || options.command == WallCommand::Restore;
  ConfineProcess(WallFolderPlan(folder.dataPath,
                                {kWallFileName, kWallLockName, kHistoryFileName,
                                 kBackgroundFileName, kLogFileName},
                                {options.htmlFile, options.archiveFile,
                                 archive ? std::string(kConfigFileName) : std::string()}));
  switch (options.command) {
    case WallCommand::List: return List(options, folder);
    case WallCommand::Remove: return Remove(options, folder);
    case WallCommand::History: return History(folder);
    case WallCommand::Html: return Html(options, folder);
    case WallCommand::Backup: return BackupWall(folder.dataPath, options.archiveFile);
    case WallCommand::Restore:
      return RestoreWall(folder.dataPath, options.archiveFile, options.dataFolder.empty());
    case WallCommand::None: break;
  }
  return kUsageProblem;
}

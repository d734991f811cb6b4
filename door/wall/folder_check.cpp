// The check's items in the order a visit meets them. A failure the visit
// would end on is caught where the trial throws it and becomes the item's
// line; the items after it that need what failed are skipped, the others
// are still checked.
#include "door/wall/folder_check.h"

#include <cerrno>

#include "common/exit_codes.h"
#include "door/console/drop_file_formats.h"
#include "door/console/drop_file_read.h"
#include "door/wall/background.h"
#include "door/wall/layout_fit.h"
#include "door/wall/visit_log.h"
#include "history/liner_history.h"
#include "system/dos_files.h"
#include "system/event_log.h"
#include "system/log_file.h"
#include "system/path_facts.h"
#include "system/program_exit.h"
#include "system/shared_files.h"
#include "portable/start_trial.h"
#include "system/tool_output.h"
#include "store/config_load.h"
#include "store/data_folder.h"
#include "store/wall_file.h"

namespace {

// The failure's words as one line: the message without its marker, bell and
// trailing blanks, then the detail.
std::string FailureWords(const StartFailure& failure) {
  std::string_view message = failure.message;
  if (message.starts_with("\xFE ")) message.remove_prefix(2);
  while (!message.empty() && (message.back() == '\x07' || message.back() == ' ')) {
    message.remove_suffix(1);
  }
  std::string words(message);
  if (!failure.detail.empty()) words += " (" + failure.detail + ")";
  return words;
}

CheckLine Failed(std::string item, const StartFailure& failure) {
  return CheckLine{CheckMark::Failed, std::move(item), FailureWords(failure), failure.code};
}

CheckLine Skipped(std::string item, std::string why) {
  return CheckLine{CheckMark::Skipped, std::move(item), std::move(why), 0};
}

struct ConfigCheck {
  bool read = false;
  LinerConfig config;
};

ConfigCheck CheckConfig(std::vector<CheckLine>& lines) {
  ConfigCheck result;
  try {
    result.config = ConfigOrExit(ReadDoorConfig());
    result.read = true;
  } catch (const StartFailure& failure) {
    lines.push_back(Failed(std::string(kConfigFileName), failure));
    return result;
  }
  lines.push_back({CheckMark::Ok, std::string(kConfigFileName),
                   FullPath(ResolveExistingPath(kConfigFileName)), 0});
  for (const SettingChange& change : FitDoorSettings(result.config)) {
    std::string words = SettingChangeText(change);
    lines.push_back({CheckMark::Changed, "setting", words.substr(2), 0});  // without "■ "
  }
  return result;
}

std::string CallerWords(const ShortString& handle, const ShortString& node) {
  std::string words = "caller \"" + handle.text + "\"";
  if (!node.text.empty()) words += ", node " + node.text;
  return words;
}

void CheckDropFile(const std::string& parameter, std::vector<CheckLine>& lines) {
  const DropFileFormat* format = FormatNamedBy(parameter);
  if (!format) {
    lines.push_back(Skipped("drop file", "none given (veltrin --check DROPFILE checks one)"));
    return;
  }
  try {
    std::string words = FullPath(ResolveExistingPath(parameter)) + ": ";
    DropFileCall call = ReadDropFileCall(*format, parameter);
    words += CallerWords(call.userHandle, call.node);
    lines.push_back({CheckMark::Ok, "drop file", words, 0});
  } catch (const StartFailure& failure) {
    lines.push_back(Failed("drop file", failure));
  }
}

void CheckScreen(const ShortString& dataPath, std::vector<CheckLine>& lines) {
  std::string item(kBackgroundFileName);
  try {
    CloseShared(OpenBackground(dataPath));
    std::string path;
    ResolveDataFile(dataPath, kBackgroundFileName, &path);
    lines.push_back({CheckMark::Ok, item, FullPath(path), 0});
  } catch (const StartFailure& failure) {
    lines.push_back(Failed(item, failure));
  }
}

// A missing wall is made by the first visit, under the save's own rules; the
// check leaves the making to it.
void CheckWall(const ShortString& dataPath, std::vector<CheckLine>& lines) {
  std::string item(kWallFileName);
  try {
    std::string path = ResolveOrExit(dataPath, kWallFileName);
    if (!PathExists(path)) {
      WallSaveCheck save = CheckWallSave(dataPath);
      if (save.mode == WallSaveMode::kNone) {
        lines.push_back({CheckMark::Failed, item,
                         FullPath(path) + ": not there, and cannot be made there (" +
                             SharedFileErrorText(save.error) + ")",
                         save.error != 0 ? save.error : EACCES});
      } else {
        lines.push_back(
            {CheckMark::Ok, item, FullPath(path) + ": not there yet, the first visit makes it", 0});
      }
      return;
    }
    int fd = -1;
    OpenWall(dataPath, &fd);
    CloseShared(fd);
    lines.push_back({CheckMark::Ok, item, FullPath(path), 0});
  } catch (const StartFailure& failure) {
    lines.push_back(Failed(item, failure));
  }
}

void CheckSave(const ShortString& dataPath, std::vector<CheckLine>& lines) {
  WallSaveCheck check = CheckWallSave(dataPath);
  std::string where = FullPath(check.path.empty() ? NativePath(check.named) : check.path);
  switch (check.mode) {
    case WallSaveMode::kAtomic:
      lines.push_back({CheckMark::Ok, "save", where + ": replaced whole, under LINEDATA.LCK", 0});
      return;
    case WallSaveMode::kInPlace:
      lines.push_back({CheckMark::Ok, "save",
                       where + ": rewritten in place (its folder is not writable; a crash "
                               "during a save can leave it torn)",
                       0});
      return;
    case WallSaveMode::kNone:
      lines.push_back(
          {CheckMark::Failed, "save",
           "LINEDATA.DAT cannot be saved (" + where + ": " + SharedFileErrorText(check.error) + ")",
           check.error != 0 ? check.error : EACCES});
      return;
  }
}

// An empty append opens the file as every later line is written: created
// when missing, refused when a link, a folder or unwritable.
void CheckAppend(const std::string& item, const std::string& path, const std::string& lockPath,
                 std::vector<CheckLine>& lines) {
  int err = AppendLogLine(path, lockPath, "", 0);
  if (err == 0) {
    lines.push_back({CheckMark::Ok, item, FullPath(path), 0});
  } else {
    // The visit goes on without it: told, but no reason to stop a caller.
    lines.push_back({CheckMark::Changed, item,
                     FullPath(path) + " cannot be written (" + SharedFileErrorText(err) +
                         "): visits go on without it",
                     0});
  }
}

void CheckLogs(const DoorOptions& options, const ShortString& dataPath,
               std::vector<CheckLine>& lines) {
  std::string lockPath = LoggedDataFile(dataPath, kWallLockName);
  if (options.logOff) {
    lines.push_back(Skipped(std::string(kLogFileName), "--log none: no log"));
  } else {
    CheckAppend(options.logFile.empty() ? std::string(kLogFileName) : "log",
                VisitLogPath(options, dataPath), lockPath, lines);
  }
  CheckAppend(std::string(kHistoryFileName), LoggedDataFile(dataPath, kHistoryFileName), lockPath,
              lines);
}

std::string MarkText(CheckMark mark) {
  switch (mark) {
    case CheckMark::Ok: return "ok     ";
    case CheckMark::Changed: return "note   ";
    case CheckMark::Skipped: return "skip   ";
    case CheckMark::Failed: return "FAILED ";
  }
  return "";
}

std::vector<CheckLine> CheckFolder(const DoorOptions& options, const std::string& dropFile) {
  std::vector<CheckLine> lines;
  OpenStartTrial();
  CheckDropFile(dropFile, lines);  // read first, as a visit reads it
  ConfigCheck config = CheckConfig(lines);
  if (config.read) {
    const ShortString& dataPath = config.config.dataPath;
    CheckScreen(dataPath, lines);
    CheckWall(dataPath, lines);
    CheckSave(dataPath, lines);
    CheckLogs(options, dataPath, lines);
  } else {
    for (std::string_view item : {kBackgroundFileName, kWallFileName}) {
      lines.push_back(Skipped(std::string(item), "its folder is named in VLTLINER.CFG"));
    }
  }
  CloseStartTrial();
  return lines;
}

}  // namespace

std::string CheckReport(const std::string& doorFolder, const std::vector<CheckLine>& lines) {
  std::string report = "Door folder " + doorFolder + "\n";
  for (const CheckLine& line : lines) {
    std::string item = line.item;
    if (item.size() < 13) item.resize(13, ' ');
    report += "  " + MarkText(line.mark) + item + " " + line.words + "\n";
  }
  int code = CheckExitCode(lines);
  if (code == 0) {
    report += "A visit would start and save.\n";
  } else {
    report += "A visit would not start or not save (exit code " + std::to_string(code) + ").\n";
  }
  return report;
}

int CheckExitCode(const std::vector<CheckLine>& lines) {
  for (const CheckLine& line : lines) {
    if (line.mark == CheckMark::Failed) return line.code != 0 ? line.code : kExitMissingFile;
  }
  return 0;
}

void RunFolderCheck(const DoorOptions& options) {
  TurnEventLogOff();  // a check is no visit: the log gets no lines of it
  const std::string& parameter = options.parameter;
  std::string dropFile;
  std::vector<CheckLine> lines;
  if (FormatNamedBy(parameter)) {
    dropFile = FullPath(parameter);  // named before the door's folder is entered
  } else if (!parameter.empty()) {
    int err = EnterFolder(parameter);
    if (err != 0) {
      lines.push_back({CheckMark::Failed, "door folder",
                       FullPath(parameter) + ": " + SharedFileErrorText(err), err});
      WriteToolText(CheckReport(FullFolderPath(parameter), lines));
      EndProgram(CheckExitCode(lines));
    }
  }
  lines = CheckFolder(options, dropFile);
  WriteToolText(CheckReport(FullFolderPath("."), lines));
  EndProgram(CheckExitCode(lines));
}

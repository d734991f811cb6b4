// The backup's reads and the restore's writes, each while the wall is held
// (HoldWallForReading, HoldWallForChange); the archive itself is built and read in backup_archive.
#include "vltwall/wall_backup.h"

#include <unistd.h>

#include <ctime>
#include <span>
#include <string_view>
#include <vector>

#include "common/liner_config.h"
#include "history/liner_history.h"
#include "system/event_log.h"
#include "portable/log_text.h"
#include "system/shared_files.h"
#include "system/whole_file.h"
#include "system/write_all.h"
#include "store/data_folder.h"
#include "store/wall_file.h"
#include "vltwall/backup_archive.h"
#include "vltwall/tool_messages.h"
#include "wallview/background_lines.h"

namespace {

constexpr std::string_view kLogName = "VELTRIN.LOG";
constexpr std::size_t kFileLimit = std::size_t{512} << 20;
// The data folder's files in the archive, the wall first.
constexpr std::string_view kDataFiles[] = {kWallFileName, kHistoryFileName, kBackgroundFileName,
                                           kLogName};

std::string LayoutPath() {
  return DataFile(ShortString{}, kConfigFileName);
}

// The whole file, or ENOENT, EFBIG past the limit, or the errno of reading.
int ReadFile(const std::string& path, std::string* bytes) {
  int err = ReadWholeFile(path, kFileLimit + 1, bytes);
  if (err == 0 && bytes->size() > kFileLimit) err = EFBIG;
  return err;
}

std::span<const uint8_t> BytesOf(const std::string& text) {
  return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Adds the file at `path` to `members` as `name`, or names it as not there.
// 0, or the errno of a file that is there and cannot be read.
int AddMember(const std::string& path, std::string_view name, std::vector<ArchiveMember>* members,
              std::string* report) {
  ArchiveMember member{std::string(name), ""};
  int err = ReadFile(path, &member.bytes);
  if (err == ENOENT) {
    *report += "  " + member.name + ": not there yet, left out\n";
    return 0;
  }
  if (err != 0) return err;
  *report += "  " + member.name + ": " + std::to_string(member.bytes.size()) + " bytes\n";
  members->push_back(std::move(member));
  return 0;
}

const ArchiveMember* Member(const std::vector<ArchiveMember>& members, std::string_view name) {
  for (const ArchiveMember& member : members)
    if (member.name == name) return &member;
  return nullptr;
}

// What in the archive cannot be put back: a record of the wrong size, a
// name that is none of the wall's files.
std::string RestoreProblem(const std::vector<ArchiveMember>& members) {
  for (const ArchiveMember& member : members) {
    bool known = member.name == kConfigFileName;
    for (std::string_view name : kDataFiles) known = known || member.name == name;
    if (!known) return "\"" + member.name + "\" is none of the wall's files";
  }
  const ArchiveMember* wall = Member(members, kWallFileName);
  if (wall != nullptr && wall->bytes.size() != kWallRecordSize)
    return std::string(kWallFileName) + " in it is " + std::to_string(wall->bytes.size()) +
           " bytes, not " + std::to_string(kWallRecordSize);
  const ArchiveMember* layout = Member(members, kConfigFileName);
  if (layout != nullptr && layout->bytes.size() != kConfigRecordSize)
    return std::string(kConfigFileName) + " in it is " + std::to_string(layout->bytes.size()) +
           " bytes, not " + std::to_string(kConfigRecordSize);
  if (wall == nullptr && Member(members, kHistoryFileName) == nullptr) return "it holds no wall";
  return "";
}

// Puts the archive's files back, the wall first, stopping at the first
// failure: 0 or its errno, with *failedPath naming the file.
int PutBack(const ShortString& dataPath, const std::vector<ArchiveMember>& members, bool withLayout,
            const std::string& wallPath, const WallHold& held, std::string* failedPath,
            std::string* report) {
  for (std::string_view name : kDataFiles) {
    const ArchiveMember* member = Member(members, name);
    if (member == nullptr || name == kLogName) continue;
    std::string path = name == kWallFileName ? wallPath : DataFile(dataPath, name);
    int err = name == kWallFileName
                  ? ReplaceHeldWall(wallPath, held,
                                    std::span<const uint8_t, kWallRecordSize>(
                                        BytesOf(member->bytes).first<kWallRecordSize>()))
                  : ReplaceSharedFile(path, BytesOf(member->bytes));
    if (err != 0) {
      *failedPath = path;
      return err;
    }
    *report += "  " + member->name + ": restored to " + path + "\n";
  }
  const ArchiveMember* layout = Member(members, kConfigFileName);
  if (layout == nullptr) return 0;
  if (!withLayout) {
    *report += "  " + layout->name + ": left out (--data names the data folder)\n";
    return 0;
  }
  *failedPath = LayoutPath();
  int err = ReplaceSharedFile(*failedPath, BytesOf(layout->bytes));
  if (err == 0) *report += "  " + layout->name + ": restored to " + *failedPath + "\n";
  return err;
}

// The wall held, for reading (a backup) or for changing it (a restore), or
// the lock's failure said and its errno as exit code.
int HoldOrSay(const ShortString& dataPath, bool forChange, WallHold& hold, std::string* wallPath) {
  LinerWall unused;
  int err = forChange ? HoldWallForChange(dataPath, hold, wallPath)
                      : HoldWallForReading(dataPath, LinerWall{}, hold, &unused);
  if (err == 0 && wallPath->empty()) *wallPath = DataFile(dataPath, kWallFileName);
  if (err == 0) return 0;
  return ToolFail(err, DataFile(dataPath, kWallLockName) + ": the wall's lock: " +
                           SharedFileErrorText(err) + "; nothing was " +
                           (forChange ? "restored" : "backed up"));
}

}  // namespace

int BackupWall(const ShortString& dataPath, const std::string& archivePath) {
  std::vector<ArchiveMember> members;
  std::string report;
  // The layout is vltsetup's, written outside the wall's lock.
  if (int err = AddMember(LayoutPath(), kConfigFileName, &members, &report))
    return ToolFail(kToolFileProblem, LayoutPath() + ": " + SharedFileErrorText(err) +
                                          "; nothing was backed up");
  WallHold held;
  std::string wallPath;
  if (int code = HoldOrSay(dataPath, false, held, &wallPath)) return code;
  for (std::string_view name : kDataFiles) {
    std::string path = name == kWallFileName ? wallPath : DataFile(dataPath, name);
    if (int err = AddMember(path, name, &members, &report)) {
      ReleaseWallHold(held);
      return ToolFail(kToolFileProblem,
                      path + ": " + SharedFileErrorText(err) + "; nothing was backed up");
    }
  }
  ReleaseWallHold(held);
  std::string archive = BuildArchive(members, static_cast<std::int64_t>(std::time(nullptr)));
  if (int err = ReplaceSharedFile(archivePath, BytesOf(archive)))
    return ToolFail(err, archivePath + ": " + SharedFileErrorText(err) + "; nothing was backed up");
  WriteStandardOutput("backed up to " + archivePath + ":\n" + report);
  return 0;
}

int RestoreWall(const ShortString& dataPath, const std::string& archivePath, bool withLayout) {
  std::string bytes;
  if (int err = ReadFile(archivePath, &bytes))
    return ToolFail(kToolFileProblem, archivePath + ": " + SharedFileErrorText(err) +
                                          "; nothing was restored");
  ArchiveRead read = ReadArchive(bytes);
  std::string problem = read.problem.empty() ? RestoreProblem(read.members) : read.problem;
  if (!problem.empty()) {
    return ToolFail(kToolFileProblem, archivePath + " is no backup of the wall: " + problem +
                                          "; nothing was restored");
  }
  WallHold held;
  std::string wallPath;
  if (int code = HoldOrSay(dataPath, true, held, &wallPath)) return code;
  std::string failedPath, report;
  int err = PutBack(dataPath, read.members, withLayout, wallPath, held, &failedPath, &report);
  ReleaseWallHold(held);
  WriteStandardOutput(report);
  if (err != 0) {
    return ToolFail(err, failedPath + ": " + SharedFileErrorText(err) +
                             "; the files listed above were restored, the rest not");
  }
  SetEventLog(DataFile(dataPath, kLogName), DataFile(dataPath, kWallLockName),
              "tool=vltwall pid=" + std::to_string(getpid()));
  LogEvent("restored", LogField("from", LogTextFromNative(archivePath)));
  WriteStandardOutput("restored from " + archivePath + "\n");
  return 0;
}

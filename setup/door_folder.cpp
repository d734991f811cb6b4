// Laying out a door folder: each file is either made or kept, and each step
// says which, with its full path, so the sysop sees at once what is theirs.
#include "setup/door_folder.h"

#include <cerrno>
#include <cstring>

#include "common/exit_codes.h"
#include "common/liner_config.h"
#include "system/dos_files.h"
#include "system/new_files.h"
#include "system/path_facts.h"
#include "system/program_exit.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"
#include "system/tool_output.h"
#include "system/whole_file.h"
#include "setup/host_recipes.h"

#ifndef VELTRIN_SETUP_BUILD_FOLDER
#define VELTRIN_SETUP_BUILD_FOLDER ""
#define VELTRIN_BUILT_DOOR ""
#define VELTRIN_BUILT_SCREEN ""
#endif

namespace {

constexpr std::string_view kScreenName = "LINESCRN.ANS";
constexpr std::size_t kMostScreenBytes = 16 << 20;

// A file of that name in any letter case, as the door would find it.
std::string ExistingFile(const std::string& folder, std::string_view name) {
  std::string found = ResolveExistingPath(PathInFolder(folder, name));
  return PathExists(found) ? found : std::string();
}

bool RunsFromBuildTree() {
  return ProgramFolder() == VELTRIN_SETUP_BUILD_FOLDER;
}

std::string DoorProgramPath() {
  std::string beside = PathInFolder(ProgramFolder(), ProgramFileName("veltrin"));
  if (FileExists(beside) || !RunsFromBuildTree()) return beside;
  return VELTRIN_BUILT_DOOR;
}

[[noreturn]] void FailInit(const std::string& what, const std::string& path, int err) {
  FailWithDetail("\xFE " + what + ": " + SharedFileErrorText(err), "tried " + path, err);
}

void WriteConfigFile(const std::string& folder) {
  std::string kept = ExistingFile(folder, kConfigFileName);
  if (!kept.empty()) {
    WriteToolLine("kept     " + kept + " (already there: your settings stay as they are)");
    return;
  }
  std::string setting = DataFolderSetting(folder);
  if (setting.empty()) {
    FailWithDetail("\xFE The folder's path is too long for VLTLINER.CFG's data folder",
                   "tried " + folder, kExitMissingFile);
  }
  ConfigRecord record = DefaultConfig();
  SetConfigField(record, kDataPath, MakeShortString(setting));
  std::string path = PathInFolder(folder, kConfigFileName);
  std::string_view bytes(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
  int err = WriteNewFile(path, bytes);
  if (err != 0) FailInit("VLTLINER.CFG cannot be written", path, err);
  WriteToolLine("created  " + path + " (the defaults; data folder " + NativePath(setting) + ")");
}

// True when the folder has a screen afterwards.
bool CopyScreen(const std::string& folder) {
  std::string kept = ExistingFile(folder, kScreenName);
  if (!kept.empty()) {
    WriteToolLine("kept     " + kept + " (already there: your screen stays)");
    return true;
  }
  std::string path = PathInFolder(folder, kScreenName);
  std::vector<std::string> places =
      PackageScreenPlaces(ProgramFolder(), RunsFromBuildTree() ? VELTRIN_BUILT_SCREEN : "");
  for (const std::string& source : places) {
    std::string bytes;
    if (ReadWholeFile(source, kMostScreenBytes, &bytes) != 0) continue;
    int err = WriteNewFile(path, bytes);
    if (err != 0) FailInit("LINESCRN.ANS cannot be written", path, err);
    WriteToolLine("copied   " + path + " (the package's demo screen, from " + source + ")");
    return true;
  }
  std::string tried;
  for (const std::string& place : places) tried += (tried.empty() ? "" : ", ") + place;
  SysopLineWithDetail(
      "\xFE The package's LINESCRN.ANS was not found: put your own screen in " + path,
      "tried " + tried);
  return false;
}

}  // namespace

std::vector<std::string> PackageScreenPlaces(const std::string& programFolder,
                                             const std::string& builtScreen) {
  std::vector<std::string> places;
  if (!programFolder.empty()) {
    std::string share =
        PathInFolder(PathInFolder(PathInFolder(programFolder, ".."), "share"), "veltrin");
    places.push_back(PathInFolder(share, kScreenName));
    places.push_back(PathInFolder(programFolder, kScreenName));
  }
  if (!builtScreen.empty()) places.push_back(builtScreen);
  return places;
}

std::string DataFolderSetting(const std::string& fullFolder) {
  // As the form stores a path typed into it: with a closing "\".
  std::string setting = fullFolder;
  if (setting.empty() || setting.back() != '\\') setting += '\\';
  return setting.size() <= kShortStringMax ? setting : std::string();
}

void InitDoorFolder(const std::string& folder) {
  std::string full = FullFolderPath(folder);
  int err = MakeFolders(full);
  if (err != 0) FailInit("The door folder cannot be made", full, err);
  WriteToolLine("door folder " + full);
  WriteConfigFile(full);
  bool screen = CopyScreen(full);
  WriteToolLine("");
  WriteToolLine(
      "Each host starts the door in this folder (words in capitals: the host's own folders):");
  WriteToolText(HostCommandLines(full, DoorProgramPath()));
  WriteToolLine("");
  WriteToolLine("Check the folder before the first caller does: " +
                CommandLineWord(DoorProgramPath()) + " --check " + CommandLineWord(full));
  EndProgram(screen ? 0 : kExitMissingFile);
}

// The door's fixed order of stages. Any stage may end the program early with
// its own message and exit code; otherwise the visit ends with exit code 0.
#include "door/wall/door_flow.h"

#include <cerrno>
#include <string>

#include "door/console/ansi.h"
#include "door/console/door_startup.h"
#include "door/console/fault_farewell.h"
#include "door/wall/background.h"
#include "door/wall/door_confinement.h"
#include "door/wall/door_state.h"
#include "door/wall/folder_check.h"
#include "door/wall/layout_fit.h"
#include "door/wall/liner_editor.h"
#include "door/wall/menu_bar.h"
#include "door/wall/prompt_animation.h"
#include "door/wall/prompt_frames.h"
#include "door/wall/save_dialog.h"
#include "door/wall/save_outcome.h"
#include "door/wall/visit_log.h"
#include "door/wall/wall_render.h"
#include "system/dos_files.h"
#include "system/hangup_watch.h"
#include "system/program_exit.h"
#include "system/standard_streams.h"
#include "system/sysop_message.h"
#include "store/config_load.h"
#include "store/data_folder.h"
#include "store/wall_file.h"

namespace {

constexpr std::string_view kClosingLine = "GLOBiX LiNER VERSiON 1.0 - BACK TO DA BOARD\r\n";

// The wall is closed before the credits, so a key pressed while they play
// cannot touch the saved wall.
void CloseTheWall(int& wallFd, const ShortString& dataPath) {
  CloseFile(wallFd, kWallFileName, DataFilePath(dataPath, kWallFileName));
  wallFd = -1;
}

// Each value the door cannot use as it stands is changed and said once, on
// the sysop's console and in the log.
LinerConfig SettingsInRange(const DoorConfigRead& read) {
  LinerConfig config = ConfigOrExit(read);
  for (const SettingChange& change : FitDoorSettings(config)) SysopLine(SettingChangeText(change));
  return config;
}

// A caller who hangs up while a new wall file waits for its lock ends the
// visit as every hang-up does.
LinerWall OpenTheWall(DoorConsole& console, const ShortString& dataPath, int* wallFd) {
  LinerWall wall = OpenWall(dataPath, wallFd);
  if (*wallFd >= 0) return wall;
  CheckCarrier(console);
  std::string named = DataFilePath(dataPath, kWallFileName);
  IoErrorExit(named, named, ECANCELED);  // the lock wait stops early only for a gone caller
}

// The editor, then the save question: the liner typed and its signature, or
// an empty liner when the caller says not to save it.
CallerLiner TypeAndSign(DoorConsole& console, const LinerConfig& config) {
  CallerLiner liner{RunEditor(console, config, ShortString{}), {}};
  std::optional<Signature> signature = AskToSave(console, config, console.call);
  if (!signature) return CallerLiner{};
  liner.signature = *signature;
  return liner;
}

// The liner saved, the names cut again (the new author among them), and what
// the visit does once the save is over.
void SaveTheLiner(DoorConsole& console, const LinerConfig& config, LinerWall& wall,
                  const CallerLiner& liner, const std::string& htmlFile) {
  WallSave save = SaveNewLiner(config, wall, {liner.text, liner.signature.author});
  CutShownNames(wall, config);
  FinishSave(console, SavedWall{config, wall, liner, htmlFile}, save);
}

void PlayCredits(DoorConsole& console, const LinerConfig& config) {
  AnimatePrompt(console, CreditsFrames(), config.creditsCol, config.creditsRow);
}

}  // namespace

void RunDoor(int argc, char** argv) {
  static DoorState state;
  HoldClosedStandardStreams();
  InstallSignalHandlers();
  const DoorCommandLine commandLine = ReadDoorCommandLine(argc, argv);
  if (commandLine.options.check && commandLine.problem.empty()) RunFolderCheck(commandLine.options);
  // Read before anything else can fail, for the log's folder; what is wrong
  // with it is told where the visit first needs its settings.
  const DoorConfigRead configRead = ReadDoorConfig();
  OpenVisitLog(commandLine.options, configRead.logDataPath);
  state.htmlFile = commandLine.options.htmlFile;
  OpenDoorConsole(state.console, commandLine.options.console);
  StartDoor(state.console, commandLine);
  if (!state.console.call.localMode) WatchCallerLine(&state.console.line);
  ArmFaultFarewell(state.console);
  LogVisitStart(state.console.call);
  state.config = SettingsInRange(configRead);
  state.backgroundFd = OpenBackground(state.config.dataPath);
  state.wall = OpenTheWall(state.console, state.config.dataPath, &state.wallFd);
  TellHowTheWallSaves(CheckWallSave(state.config.dataPath));
  ConfineDoor(state.config.dataPath, state.htmlFile, commandLine.options.noConfine);
  SendBackground(state.console, state.backgroundFd, state.config.dataPath);
  CutShownNames(state.wall, state.config);
  DrawWall(state.console, state.config, state.wall);
  if (RunMenuBar(state.console, state.config) == kAddLiner) {
    state.newLiner = TypeAndSign(state.console, state.config);
    SaveTheLiner(state.console, state.config, state.wall, state.newLiner, state.htmlFile);
  } else {
    SendText(state.console, HiddenBarSend(state.config));
  }
  CloseTheWall(state.wallFd, state.config.dataPath);
  PlayCredits(state.console, state.config);
  // The visit's closing clear and the line back to the board, as one frame.
  SendText(state.console, LastClearBytes() + std::string(kClosingLine));
  EndProgram(0);
}

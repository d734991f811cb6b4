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
void CloseTheWall(DoorState& state) {
  CloseFile(state.wallFd, kWallFileName, DataFilePath(state.config.dataPath, kWallFileName));
  state.wallFd = -1;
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
void OpenTheWall(DoorState& state) {
  state.wall = OpenWall(state.config.dataPath, &state.wallFd);
  if (state.wallFd >= 0) return;
  CheckCarrier(state.console);
  std::string named = DataFilePath(state.config.dataPath, kWallFileName);
  IoErrorExit(named, named, ECANCELED);  // the lock wait stops early only for a gone caller
}

void PlayCredits(DoorState& state) {
  AnimatePrompt(state.console, CreditsFrames(), state.config.creditsCol, state.config.creditsRow);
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
  OpenTheWall(state);
  TellHowTheWallSaves(CheckWallSave(state.config.dataPath));
  ConfineDoor(state, commandLine.options.noConfine);
  SendBackground(state.console, state.backgroundFd, state.config.dataPath);
  DrawNames(state);
  DrawLiners(state);
  if (RunMenuBar(state.console, state.config) == kAddLiner) {
    RunEditor(state);
    AskToSave(state);
    FinishSave(state, SaveNewLiner(state.config, state.wall,
                                   {state.newLinerText, state.newLinerAuthor}));
  } else {
    SendText(state.console, HiddenBarSend(state.config));
  }
  CloseTheWall(state);
  PlayCredits(state);
  // The visit's closing clear and the line back to the board, as one frame.
  SendText(state.console, LastClearBytes() + std::string(kClosingLine));
  EndProgram(0);
}

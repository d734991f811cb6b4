// After the save: redraw, or the failed save's line and the door's end.
#include "door/wall/save_outcome.h"

#include <cerrno>

#include "door/console/ansi.h"
#include "door/wall/door_state.h"
#include "door/wall/visit_log.h"
#include "door/wall/wall_page_file.h"
#include "door/wall/wall_render.h"
#include "system/dos_files.h"
#include "system/event_log.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"
#include "store/data_folder.h"

namespace {

constexpr uint8_t kFailedTextColor = 7;  // light grey on black

constexpr std::string_view kCannotSaveMessage =
    "\xFE LINEDATA.DAT cannot be saved: a liner added on this visit will be lost\x07";
constexpr std::string_view kInPlaceMessage =
    "\xFE LINEDATA.DAT is rewritten in place (its folder is not writable): "
    "a crash during a save can leave it torn";

}  // namespace

void TellHowTheWallSaves(const WallSaveCheck& check) {
  if (check.mode == WallSaveMode::kInPlace) LogSysopMessage(kInPlaceMessage);
  if (check.mode != WallSaveMode::kNone) return;
  SysopLineWithDetail(kCannotSaveMessage,
                      FullPath(check.named) + ": " + SharedFileErrorText(check.error));
}

std::string SaveFailedSend(const LinerConfig& config) {
  return AnsiGoto(config.authorPromptCol, config.authorPromptRow) +
         AnsiColor(kFailedTextColor, 0) + std::string(kSaveFailedText);
}

void SaveSucceeded(DoorState& state) {
  RedrawAfterSave(state);
  LogSavedLiner(state);
  WriteWallPageFile(state);
}

void SaveFailed(DoorState& state, int err) {
  SendText(state.console, SaveFailedSend(state.config));
  std::string named = DataFilePath(state.config.dataPath, kWallFileName);
  IoErrorExit(named, named, err);
}

void FinishSave(DoorState& state, const WallSave& save) {
  if (!save.tried) return;
  if (save.error == ECANCELED) CheckCarrier(state.console);  // ends the door on a hang-up
  if (save.error == 0) {
    SaveSucceeded(state);
  } else {
    SaveFailed(state, save.error);
  }
}

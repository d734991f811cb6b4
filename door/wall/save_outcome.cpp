// After the save: redraw, or the failed save's line and the door's end.
#include "door/wall/save_outcome.h"

#include <cerrno>

#include "door/console/ansi.h"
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

// Reports how saving stands, at the start of a visit and after a save. FinishSave takes the result
// of the save and leads either to SaveSucceeded, which returns, or to SaveFailed, which ends the
// program. The wall, liner and config come in as references inside SavedWall and must outlive the
// call.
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

void SaveSucceeded(DoorConsole& console, const SavedWall& saved) {
  // The caller gets the new wall first; the log, history and page writes follow, so the screen
  // does not wait for them.
  RedrawAfterSave(console, saved.config, saved.wall);
  LogSavedLiner(console.call, saved.liner, saved.config.dataPath);
  WriteWallPageFile(saved.config, saved.wall, saved.htmlFile);
}

void SaveFailed(DoorConsole& console, const LinerConfig& config, int err) {
  // Has to come before IoErrorExit, which does not return.
  SendText(console, SaveFailedSend(config));
  std::string named = DataFilePath(config.dataPath, kWallFileName);
  IoErrorExit(named, named, err);
}

void FinishSave(DoorConsole& console, const SavedWall& saved, const WallSave& save) {
  if (!save.tried) return;
  // ECANCELED marks a wait that was broken off. If the carrier turns out to be there after all,
  // CheckCarrier returns and the error, still not 0, is handled below as a failed save.
  if (save.error == ECANCELED) CheckCarrier(console);  // ends the door on a hang-up
  if (save.error == 0) {
    SaveSucceeded(console, saved);
  } else {
    SaveFailed(console, saved.config, save.error);
  }
}

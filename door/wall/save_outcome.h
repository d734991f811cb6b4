// What the visit does once a save was tried: the wall redrawn when it was
// saved; when it failed, whatever the cause, one line for the caller at the
// author prompt, the report for the sysop, and the end of the door with the
// error as its exit code. A caller who hung up while the lock was awaited ends
// the door as any hang-up does.
#pragma once

#include <string>
#include <string_view>

#include "common/liner_config.h"
#include "door/console/console_channels.h"
#include "door/wall/caller_liner.h"
#include "store/wall_file.h"

inline constexpr std::string_view kSaveFailedText = "Sorry, your liner could not be saved.";

// At start, before the wall is drawn: a wall no save can reach is told on
// the sysop's console (with the path and the reason), a wall that will be
// rewritten in place (not crash-safe) in the log.
void TellHowTheWallSaves(const WallSaveCheck& check);

// The failed save's line for the caller, where the author prompt was.
std::string SaveFailedSend(const LinerConfig& config);

// What a save reads once it is over: the wall as saved, with the liner
// added, and where the web page goes (--html; empty: none).
struct SavedWall {
  const LinerConfig& config;
  const LinerWall& wall;
  const CallerLiner& liner;
  const std::string& htmlFile;
};

// The wall saved: it is erased and drawn again, the liner logged and the web
// page written again.
void SaveSucceeded(DoorConsole& console, const SavedWall& saved);

// The save failed with `err` (an errno value): the caller's line, the sysop's
// report, exit code `err`.
[[noreturn]] void SaveFailed(DoorConsole& console, const LinerConfig& config, int err);

// One of the two (or nothing, when there was nothing to save).
void FinishSave(DoorConsole& console, const SavedWall& saved, const WallSave& save);

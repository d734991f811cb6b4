// "LINEDATA.DAT" on disk: read once at start, and rewritten whole under a lock
// shared by every node and tool ("LINEDATA.LCK" beside the file, where a link
// to it leads), so two saves at once never lose each other's change. Where the
// folder lets temporary files be made the rewrite is atomic; where only the
// file itself is writable it is rewritten in place, which a crash mid-write can
// leave torn.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/liner_config.h"
#include "common/short_string.h"
#include "system/shared_files.h"
#include "system/record_file.h"
#include "store/wall_merge.h"
#include "store/wall_record.h"

inline constexpr std::string_view kWallFileName = "LINEDATA.DAT";
inline constexpr std::string_view kWallLockName = "LINEDATA.LCK";

// How a save can reach the file, as far as can be told before one is tried.
enum class WallSaveMode {
  kAtomic,   // temporary file and rename beside the wall
  kInPlace,  // the file rewritten where it is (a folder that is not writable)
  kNone,     // neither: every save will fail
};

struct WallSaveCheck {
  WallSaveMode mode = WallSaveMode::kNone;
  int error = 0;     // why, for kNone
  std::string path;   // the wall file as resolved
  std::string named;  // as the configuration names it, for messages
};

// Looks at the folder, the file and the lock without changing the wall (the
// lock file is created when it is missing, as a save would).
WallSaveCheck CheckWallSave(const ShortString& dataPath);

// The wall file as the door opens it at start.
struct WallOpen {
  LinerWall wall;
  int fd = -1;              // open (read-only when it may not be written); -1 when not read
  std::string named;        // as the configuration names it, for messages
  RecordRead record;        // what the file gave: record.path is the file tried
  int error = 0;            // the errno that kept it from being opened or made
  bool callerGone = false;  // the caller hung up while a new file waited for its lock
};

// Reads "LINEDATA.DAT" in `dataPath`; a missing file is created with empty
// slots after telling the sysop. When the caller hangs up while that creation
// waits for the lock, nothing is created. A file that is not read whole is
// closed again and said in the result; only a link refused on the way to it
// ends the program here, with its report.
WallOpen ReadWallFile(const ShortString& dataPath);

// ReadWallFile's slots, keeping the file open in *wallFd; -1 there when the
// caller hung up (the door ends the visit as the hang-up it is). A file that
// could not be opened, made or read whole ends the program with an I/O error
// report.
LinerWall OpenWall(const ShortString& dataPath, int* wallFd);

// Under the wall's lock: reads the file as it is now (other nodes may have
// saved since `wall` was read; `wall` itself stands in when the file has gone
// away), applies `change`, and rewrites the file. `wall` becomes what was
// saved. Returns 0, ECANCELED when the caller hung up while the lock was
// awaited, ETIMEDOUT when the lock never came, or the errno that stopped the
// save; on any failure the file is as it was.
// When `asRead` is given, a successful rewrite also leaves there the wall as
// the lock found it (what a removal took its slots from). `merge`, when
// given, is applied after `change` (the liners of other boards).
int RewriteWall(const ShortString& dataPath, const WallChange& change, LinerWall& wall,
                LinerWall* asRead = nullptr, const WallMerge* merge = nullptr);

// The wall's lock as one holder has it: the lock file (where it could be
// opened) and then the wall file itself on a descriptor of its own. Every
// holder takes them in that order.
struct WallHold {
  WallSaveMode mode = WallSaveMode::kNone;
  SharedLock fileLock;  // LINEDATA.LCK
  SharedLock wallLock;  // LINEDATA.DAT, on wallFd
  int wallFd = -1;      // -1: there is no wall file yet
};

// Takes the wall's lock as a save does and reads the wall as saved at this
// moment (`fallback` when there is no file), for what is made from it while
// no save can change it: the web page. 0, with the lock held until
// ReleaseWallHold; or ECANCELED, ETIMEDOUT or the errno of the failure, with
// nothing held.
int HoldWallForReading(const ShortString& dataPath, const LinerWall& fallback, WallHold& hold,
                       LinerWall* wall);
void ReleaseWallHold(WallHold& hold);
// The wall of `dataPath` held as a save holds it, for a tool that replaces
// the wall's files together (a restore). 0 with *wallPath resolved, or the
// errno that stopped it (EACCES where this user may not save the wall), with
// nothing held; release it with ReleaseWallHold.
int HoldWallForChange(const ShortString& dataPath, WallHold& hold, std::string* wallPath);
// The held wall's file replaced by `record` as a save replaces it.
int ReplaceHeldWall(const std::string& wallPath, const WallHold& hold,
                    std::span<const uint8_t, kWallRecordSize> record);

struct WallSave {
  bool tried = false;  // false: the new liner was empty, nothing was done
  int error = 0;       // RewriteWall's answer
};

// The door's save: the new liner shifted in at slot config.linerCount, the
// shown names cut to config.maxNameLength, by RewriteWall.
WallSave SaveNewLiner(const LinerConfig& config, LinerWall& wall, const LinerSlot& newLiner);

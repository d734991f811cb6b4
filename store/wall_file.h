// "LINEDATA.DAT" on disk: read once at start, and rewritten whole under a lock
// shared by every node and tool ("LINEDATA.LCK" beside it), so two saves at
// once never lose each other's change and a crash never leaves a torn wall.
#pragma once

#include <string_view>

#include "common/liner_config.h"
#include "common/short_string.h"
#include "store/wall_record.h"

inline constexpr std::string_view kWallFileName = "LINEDATA.DAT";
inline constexpr std::string_view kWallLockName = "LINEDATA.LCK";

// Reads "LINEDATA.DAT" in `dataPath` and returns its slots, keeping the file
// open in *wallFd; a missing file is created with empty slots after telling
// the sysop. Any other failure ends the program with an I/O error report.
LinerWall OpenWall(const ShortString& dataPath, int* wallFd);

// Under the wall's lock: reads the file as it is now (other nodes may have
// saved since `wall` was read; `wall` itself stands in when the file has gone
// away), applies `change`, and replaces the file atomically. `wall` becomes
// what was saved. A failure ends the program with an I/O error report.
void RewriteWall(const ShortString& dataPath, const WallChange& change, LinerWall& wall);

// The door's save: the new liner shifted in at slot config.linerCount, the
// shown names cut to config.maxNameLength, by RewriteWall. Returns false,
// touching nothing, when the new liner's text is empty.
bool SaveNewLiner(const LinerConfig& config, LinerWall& wall, const LinerSlot& newLiner);

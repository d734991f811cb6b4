// The wall's web page written to its file: the background read again from the
// data folder, the wall as saved read under the wall's lock, and the page put
// in place atomically, so a web server never serves half a page and pages of
// several nodes come out in the order of their saves.
#pragma once

#include <string>

#include "common/liner_config.h"
#include "store/wall_record.h"

// Largest background screen drawn into the page; art past it is left off.
inline constexpr unsigned kPageBackgroundLimit = 1 << 20;

struct PageWrite {
  int error = 0;            // 0: written
  std::string path;         // the file that failed: the page, the background or the wall
  bool background = false;  // the failure was reading the background screen
};

// Replaces `htmlPath` with the page of the wall in config.dataPath as it is
// saved now (`fallback` when there is no wall file). Temporary page files a
// killed write left beside it are removed first, under the same lock.
PageWrite WriteWallPage(const LinerConfig& config, const LinerWall& fallback,
                        const std::string& htmlPath);

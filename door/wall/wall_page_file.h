// The door's copy of the wall as a web page (--html FILE): written again after
// each saved liner. A page that cannot be written costs a log line, never the
// visit, and the caller sees nothing of it.
#pragma once

#include <string>

#include "common/liner_config.h"
#include "store/wall_record.h"

// Replaces `htmlFile` (when set) with `wall` as it is now.
void WriteWallPageFile(const LinerConfig& config, const LinerWall& wall, const std::string& htmlFile);

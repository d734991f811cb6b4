// The wall as a web page for the board's site: the screen a new caller sees
// (background, names, liners) laid out as 25 rows of 80 cells in the PC's 16
// colours, CP437 drawn as its Unicode characters, in one self-contained HTML
// file with no scripts and nothing fetched from elsewhere.
#pragma once

#include <string>
#include <string_view>

#include "common/liner_config.h"
#include "store/wall_record.h"
#include "wallview/ansi_grid.h"

// The background file's bytes as the door sends them, then the names (cut to
// maxNameLength) and the liners drawn over it.
AnsiGrid WallScreen(std::string_view background, const LinerConfig& config, LinerWall wall);

// The page for `screen`: each row a <div class="row"> of runs of one colour,
// each run a <span class="fN bM"> (foreground N, background M of the 16).
std::string WallPageHtml(const AnsiGrid& screen);

// What vltwall prints: the wall's slots as lines of text, in the wall's own
// colours when the output is a terminal, and the history's lines. Pure:
// CP437 in, UTF-8 out, control bytes shown as the PC's glyphs for them so no
// stored byte can act on the sysop's terminal.
#pragma once

#include <string>

#include "common/liner_config.h"
#include "history/liner_history.h"
#include "store/wall_record.h"

// Slots 1 to 20, one line each: number, author, liner ("(empty)" for an
// empty slot), and "(hidden)" after the slots past config.linerCount.
std::string WallListing(const LinerConfig& config, const LinerWall& wall, bool colours);

// One history entry as a line: time, node, the real caller and how the liner
// was signed, then its text without the colour codes. A liner from another
// board shows "from ADDRESS" in place of node and caller; a liner taken off,
// the event ("removed", "withdrawn") and the author it was shown with.
std::string HistoryListingLine(const HistoryEntry& entry);

// The wall on the caller's screen: authors' names coloured by letter case and
// liners with their inline colour codes, each character with its own colour
// and position, and the erase before the redraw that follows a save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/liner_config.h"
#include "door/console/console_channels.h"
#include "store/wall_record.h"
#include "wallview/wall_cells.h"

// The sends that draw the names (two per character: colour, then position and
// character) and the liners (one per visible character) of slots 1 to linerCount.
std::vector<std::string> NameSends(const LinerConfig& config, const LinerWall& wall);
std::vector<std::string> LinerSends(const LinerConfig& config, const LinerWall& wall);

// A position and a space for each cell of the liner area, then of the name
// area, each one cell wider than its maximum length.
std::string EraseFrame(const LinerConfig& config);

// The shown names cut to maxNameLength in the wall itself, as they are drawn
// and put on the web page.
void CutShownNames(LinerWall& wall, const LinerConfig& config);

// The names, then the liners: the bytes of every name send, then of every
// liner send, in one string.
std::string WallFrame(const LinerConfig& config, const LinerWall& wall);

// The erase, then the liners, then the names, in one string.
std::string RedrawFrame(const LinerConfig& config, const LinerWall& wall);

// WallFrame in one write.
void DrawWall(DoorConsole& console, const LinerConfig& config, const LinerWall& wall);

// RedrawFrame in one write.
void RedrawAfterSave(DoorConsole& console, const LinerConfig& config, const LinerWall& wall);

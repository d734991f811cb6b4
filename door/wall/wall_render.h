// The wall on the caller's screen: authors' names coloured by letter case and
// liners with their inline colour codes, each character with its own colour
// and position, and the erase before the redraw that follows a save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/liner_config.h"
#include "store/wall_record.h"

inline constexpr uint8_t kNextColorCode = 175;      // »
inline constexpr uint8_t kPreviousColorCode = 174;  // «
inline constexpr uint8_t kOtherNameColor = 8;       // dark grey: digits, signs, CP437 letters

struct DoorState;

// Colours 1 to 15 in a ring, black left out.
uint8_t NextColor(uint8_t colour);
uint8_t PreviousColor(uint8_t colour);

// The sends that draw the names (two per character: colour, then position and
// character) and the liners (one per visible character) of slots 1 to linerCount.
std::vector<std::string> NameSends(const LinerConfig& config, const LinerWall& wall);
std::vector<std::string> LinerSends(const LinerConfig& config, const LinerWall& wall);

// One position-and-space send per cell of the liner area, then of the name
// area, each one cell wider than its maximum length.
std::vector<std::string> EraseSends(const LinerConfig& config);

// Cuts the shown names to maxNameLength in the wall itself, then draws them.
void DrawNames(DoorState& state);
void DrawLiners(DoorState& state);

// Erases both areas, then draws liners and names again.
void RedrawAfterSave(DoorState& state);

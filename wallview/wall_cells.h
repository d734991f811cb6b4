// The wall's own colour rules, shared by the door's drawing, vltwall's list
// and the web page: liners change colour at the codes » and «, names are
// coloured by letter case. Each visible character becomes a cell with its
// 1-based position (as the door's cursor sequences give it) and colour.
#pragma once

#include <cstdint>
#include <vector>

#include "common/liner_config.h"
#include "store/wall_record.h"

inline constexpr uint8_t kNextColorCode = 175;      // »
inline constexpr uint8_t kPreviousColorCode = 174;  // «
inline constexpr uint8_t kOtherNameColor = 8;       // dark grey: digits, signs, CP437 letters

// Colours 1 to 15 in a ring, black left out.
uint8_t NextColor(uint8_t colour);
uint8_t PreviousColor(uint8_t colour);

// nameUpperColor for A-Z, nameLowerColor for a-z, dark grey for the rest.
uint8_t NameColor(const LinerConfig& config, char c);

struct WallCell {
  int col = 0;  // 1-based; beyond the screen when the layout puts it there
  int row = 0;
  char ch = ' ';
  uint8_t colour = 0;
};

// The characters of one liner from column `firstCol` + 1 on `row`, colour
// codes applied from `startColor` and taking no cell.
std::vector<WallCell> LinerTextCells(std::string_view text, uint8_t startColor, int firstCol,
                                     int row);

// Every name character (as the wall holds it; the door cuts names first) and
// every visible liner character of slots 1 to linerCount, in drawing order.
std::vector<WallCell> NameCells(const LinerConfig& config, const LinerWall& wall);
std::vector<WallCell> LinerCells(const LinerConfig& config, const LinerWall& wall);

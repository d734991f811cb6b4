// Where each character of the wall goes and in which colour. Nothing in a
// liner or a name is examined beyond the colour codes and letter case.
#include "wallview/wall_cells.h"

uint8_t NextColor(uint8_t colour) {
  return colour >= 15 ? 1 : colour + 1;
}
uint8_t PreviousColor(uint8_t colour) {
  return colour <= 1 ? 15 : colour - 1;
}

uint8_t NameColor(const LinerConfig& config, char c) {
  if (c >= 'A' && c <= 'Z') return config.nameUpperColor;
  if (c >= 'a' && c <= 'z') return config.nameLowerColor;
  return kOtherNameColor;
}

std::vector<WallCell> LinerTextCells(std::string_view text, uint8_t startColor, int firstCol,
                                     int row) {
  std::vector<WallCell> cells;
  uint8_t colour = startColor;
  int col = firstCol;
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    if (byte == kNextColorCode) {
      colour = NextColor(colour);
    } else if (byte == kPreviousColorCode) {
      colour = PreviousColor(colour);
    } else {
      cells.push_back(WallCell{++col, row, c, colour});
    }
  }
  return cells;
}

std::vector<WallCell> NameCells(const LinerConfig& config, const LinerWall& wall) {
  std::vector<WallCell> cells;
  for (std::size_t n = 1; n <= ShownSlots(config.linerCount); ++n) {
    const std::string& name = wall.slots[n - 1].author.text;
    int row = config.firstNameRow + static_cast<int>(n);
    for (std::size_t i = 1; i <= name.size(); ++i) {
      char c = name[i - 1];
      cells.push_back(WallCell{config.firstNameCol + static_cast<int>(i), row, c, NameColor(config, c)});
    }
  }
  return cells;
}

std::vector<WallCell> LinerCells(const LinerConfig& config, const LinerWall& wall) {
  std::vector<WallCell> cells;
  for (std::size_t n = 1; n <= ShownSlots(config.linerCount); ++n) {
    std::vector<WallCell> row = LinerTextCells(wall.slots[n - 1].text.text, config.startColor,
                                               config.firstLinerCol,
                                               config.firstLinerRow + static_cast<int>(n));
    cells.insert(cells.end(), row.begin(), row.end());
  }
  return cells;
}

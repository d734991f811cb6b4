// Drawing the wall. Nothing in a liner or a name is examined beyond the colour
// codes and letter case: every other byte goes out as it is stored.
#include "door/wall/wall_render.h"

#include "door/console/ansi.h"
#include "door/wall/door_state.h"

namespace {

void AppendEraseArea(std::vector<std::string>& sends, int firstRow, int rows, int firstCol,
                     int width) {
  for (int r = firstRow + 1; r <= firstRow + rows; ++r)
    for (int c = firstCol; c <= firstCol + width; ++c)
      sends.push_back(AnsiGoto(Cell(c), Cell(r)) + " ");
}

}  // namespace

std::vector<std::string> NameSends(const LinerConfig& config, const LinerWall& wall) {
  std::vector<std::string> sends;
  for (const WallCell& cell : NameCells(config, wall)) {
    sends.push_back(AnsiColor(cell.colour, 0));
    sends.push_back(AnsiGoto(Cell(cell.col), Cell(cell.row)) + cell.ch);
  }
  return sends;
}

std::vector<std::string> LinerSends(const LinerConfig& config, const LinerWall& wall) {
  std::vector<std::string> sends;
  for (const WallCell& cell : LinerCells(config, wall))
    sends.push_back(AnsiColor(cell.colour, 0) + AnsiGoto(Cell(cell.col), Cell(cell.row)) + cell.ch);
  return sends;
}

std::vector<std::string> EraseSends(const LinerConfig& config) {
  std::vector<std::string> sends;
  int rows = static_cast<int>(ShownSlots(config.linerCount));
  AppendEraseArea(sends, config.firstLinerRow, rows, config.firstLinerCol, config.maxLinerLength);
  AppendEraseArea(sends, config.firstNameRow, rows, config.firstNameCol, config.maxNameLength);
  return sends;
}

void DrawNames(DoorState& state) {
  TruncateShownNames(state.wall, state.config.linerCount, state.config.maxNameLength);
  SendJoined(state.console, NameSends(state.config, state.wall));
}

void DrawLiners(DoorState& state) {
  SendJoined(state.console, LinerSends(state.config, state.wall));
}

void RedrawAfterSave(DoorState& state) {
  SendJoined(state.console, EraseSends(state.config));
  DrawLiners(state);
  DrawNames(state);
}

// Drawing the wall. Nothing in a liner or a name is examined beyond the colour
// codes and letter case: every other byte goes out as it is stored.
#include "door/wall/wall_render.h"

#include "door/console/ansi.h"

namespace {

constexpr std::size_t kErasedCellBytes = 10;  // ESC [ row ; col H and the space, at most
constexpr std::size_t kDrawnCellBytes = 23;   // a colour, a position and the character, at most

// Each cell's position and a space, row by row: the same bytes as erasing a
// cell at a time, built in one string.
void AppendEraseArea(std::string& frame, int firstRow, int rows, int firstCol, int width) {
  for (int r = firstRow + 1; r <= firstRow + rows; ++r) {
    for (int c = firstCol; c <= firstCol + width; ++c) {
      AppendAnsiGoto(frame, Cell(c), Cell(r));
      frame += ' ';
    }
  }
}

// The cells' bytes appended straight to the frame: a wall holds thousands of
// them, and a string for each would cost more than the bytes themselves.
void AppendCells(std::string& frame, const std::vector<WallCell>& cells) {
  frame.reserve(frame.size() + cells.size() * kDrawnCellBytes);
  for (const WallCell& cell : cells) {
    AppendAnsiColor(frame, cell.colour, 0);
    AppendAnsiGoto(frame, Cell(cell.col), Cell(cell.row));
    frame += cell.ch;
  }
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

std::string EraseFrame(const LinerConfig& config) {
  std::string frame;
  int rows = static_cast<int>(ShownSlots(config.linerCount));
  frame.reserve(static_cast<std::size_t>(rows) *
                (config.maxLinerLength + 1u + config.maxNameLength + 1u) * kErasedCellBytes);
  AppendEraseArea(frame, config.firstLinerRow, rows, config.firstLinerCol, config.maxLinerLength);
  AppendEraseArea(frame, config.firstNameRow, rows, config.firstNameCol, config.maxNameLength);
  return frame;
}

void CutShownNames(LinerWall& wall, const LinerConfig& config) {
  TruncateShownNames(wall, config.linerCount, config.maxNameLength);
}

std::string WallFrame(const LinerConfig& config, const LinerWall& wall) {
  std::string frame;
  AppendCells(frame, NameCells(config, wall));
  AppendCells(frame, LinerCells(config, wall));
  return frame;
}

std::string RedrawFrame(const LinerConfig& config, const LinerWall& wall) {
  std::string frame = EraseFrame(config);
  AppendCells(frame, LinerCells(config, wall));
  AppendCells(frame, NameCells(config, wall));
  return frame;
}

void DrawWall(DoorConsole& console, const LinerConfig& config, const LinerWall& wall) {
  SendText(console, WallFrame(config, wall));
}

void RedrawAfterSave(DoorConsole& console, const LinerConfig& config, const LinerWall& wall) {
  SendText(console, RedrawFrame(config, wall));
}

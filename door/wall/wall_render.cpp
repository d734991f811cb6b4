// Drawing the wall. Nothing in a liner or a name is examined beyond the colour
// codes and letter case: every other byte goes out as it is stored.
#include "door/wall/wall_render.h"

#include "door/console/ansi.h"
#include "door/wall/door_state.h"

namespace {

uint8_t NameColor(const LinerConfig& config, char c) {
  if (c >= 'A' && c <= 'Z') return config.nameUpperColor;
  if (c >= 'a' && c <= 'z') return config.nameLowerColor;
  return kOtherNameColor;
}

void AppendEraseArea(std::vector<std::string>& sends, int firstRow, int rows, int firstCol,
                     int width) {
  for (int r = firstRow + 1; r <= firstRow + rows; ++r)
    for (int c = firstCol; c <= firstCol + width; ++c)
      sends.push_back(AnsiGoto(Cell(c), Cell(r)) + " ");
}

// Each cell is built as its own short element, but a wall of them goes out as
// one send: a send per cell costs a carrier check and a write on each channel,
// which made a full wall cost ten times what starting the process does. The
// caller gets the same bytes; a hang-up is seen after the draw, not mid-way.
void SendAll(DoorConsole& console, const std::vector<std::string>& sends) {
  std::string joined;
  for (const std::string& send : sends) joined += send;
  SendText(console, joined);
}

}  // namespace

uint8_t NextColor(uint8_t colour) {
  return colour >= 15 ? 1 : colour + 1;
}
uint8_t PreviousColor(uint8_t colour) {
  return colour <= 1 ? 15 : colour - 1;
}

std::vector<std::string> NameSends(const LinerConfig& config, const LinerWall& wall) {
  std::vector<std::string> sends;
  for (std::size_t n = 1; n <= ShownSlots(config.linerCount); ++n) {
    const std::string& name = wall.slots[n - 1].author.text;
    for (std::size_t i = 1; i <= name.size(); ++i) {
      char c = name[i - 1];
      sends.push_back(AnsiColor(NameColor(config, c), 0));
      int col = config.firstNameCol + static_cast<int>(i);
      int row = config.firstNameRow + static_cast<int>(n);
      sends.push_back(AnsiGoto(Cell(col), Cell(row)) + c);
    }
  }
  return sends;
}

std::vector<std::string> LinerSends(const LinerConfig& config, const LinerWall& wall) {
  std::vector<std::string> sends;
  for (std::size_t n = 1; n <= ShownSlots(config.linerCount); ++n) {
    uint8_t colour = config.startColor;
    int column = config.firstLinerCol;
    int row = config.firstLinerRow + static_cast<int>(n);
    for (char c : wall.slots[n - 1].text.text) {
      uint8_t byte = static_cast<uint8_t>(c);
      if (byte == kNextColorCode) {
        colour = NextColor(colour);
      } else if (byte == kPreviousColorCode) {
        colour = PreviousColor(colour);
      } else {
        ++column;
        sends.push_back(AnsiColor(colour, 0) + AnsiGoto(Cell(column), Cell(row)) + c);
      }
    }
  }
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
  SendAll(state.console, NameSends(state.config, state.wall));
}

void DrawLiners(DoorState& state) {
  SendAll(state.console, LinerSends(state.config, state.wall));
}

void RedrawAfterSave(DoorState& state) {
  SendAll(state.console, EraseSends(state.config));
  DrawLiners(state);
  DrawNames(state);
}

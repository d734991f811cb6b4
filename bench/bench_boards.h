// The boards the benchmark runs the door on: what each holds, laid out as a
// folder the way a host and vltsetup leave one, and the door started on it.
#pragma once

#include <string>
#include <vector>

#include "common/liner_config.h"
#include "store/wall_record.h"
#include "tests/support/door_process.h"

struct BoardLayout {
  std::string name;
  ConfigRecord config;
  std::string screen;  // LINESCRN.ANS
  LinerWall wall;      // LINEDATA.DAT
};

// The default configuration, the demo's background screen and ten liners,
// as a board in use has them.
BoardLayout DefaultBoardLayout();

// Twenty liners of 56 characters with colour codes, 20-character names and
// a 25-row background of block art.
BoardLayout FullBoardLayout();

// The default wall over a background of about 100 KB (370 rows of block
// art): what a board that draws a tall screen sends before its menu.
BoardLayout LargeBackgroundLayout();

struct BoardFolder {
  std::string folder;
  std::string ra;
};

// A new folder with the board's files and a remote caller's drop files.
BoardFolder LayOutBoard(const BoardLayout& layout);
void RemoveBoard(const BoardFolder& board);

// Starts `program` (the door, or a tracer and its arguments) in the board's
// folder, the caller on a socket pair passed as descriptor 3.
DoorProcess LaunchOnBoard(const BoardFolder& board, const std::string& program,
                          const std::vector<std::string>& args = {"3"});

// The last send before the door waits at the menu: the menu bar with its
// highlighted item.
std::string MenuDrawnMarker(const BoardLayout& layout);

// How many SendText calls with bytes in them the door makes from its start to
// the menu drawn, counted from the builders the way the flow sends them: the
// lines of each chunk of the background joined, all the names with all the
// liners, and the menu bar. Should the flow send otherwise, this count has
// to follow it.
std::size_t SendsToMenu(const BoardLayout& layout);

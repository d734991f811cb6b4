// Everything one visit shares between its stages, created empty at start and
// owned by the door flow until the program ends.
#pragma once

#include <string>
#include <string_view>

#include "common/liner_config.h"
#include "door/console/console_channels.h"
#include "door/wall/caller_liner.h"
#include "store/wall_record.h"

struct DoorState {
  DoorConsole console;  // the call record lives in console.call
  LinerConfig config;   // config.dataPath is the data folder
  LinerWall wall;
  CallerLiner newLiner;  // empty until the caller types one and says to save it
  std::string htmlFile;  // --html FILE: the web page rewritten after each save
  int wallFd = -1;        // "LINEDATA.DAT", open until the menu is over
  int backgroundFd = -1;  // "LINESCRN.ANS", open until the program ends
};

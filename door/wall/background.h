// "LINESCRN.ANS", the sysop's background screen: opened before the wall file,
// sent to the caller line by line, and left open until the program ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/short_string.h"
#include "door/console/console_channels.h"
#include "wallview/background_lines.h"

// The file is read and sent this many bytes at a time.
inline constexpr std::size_t kBackgroundChunkSize = 16384;

// The file as the door opens it: its descriptor, or why it could not be.
struct BackgroundOpen {
  int fd = -1;
  std::string path;  // the path tried (the stored one when resolving it failed)
  int error = 0;     // the errno when fd is -1
};

// Opens the file in `dataPath` for reading; nothing ends the program here.
BackgroundOpen OpenBackgroundFile(const ShortString& dataPath);

// OpenBackgroundFile's descriptor, or the end of the program with its
// message and exit code 1.
int OpenBackground(const ShortString& dataPath);

// Sends the whole file open on `backgroundFd` (found in `dataPath`, named in
// error reports), one SendText for the lines each chunk read completes, so a
// hang-up is seen between chunks; nothing is cleared before it.
void SendBackground(DoorConsole& console, int backgroundFd, const ShortString& dataPath);

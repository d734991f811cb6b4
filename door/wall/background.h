// "LINESCRN.ANS", the sysop's background screen: opened before the wall file,
// sent to the caller line by line, and left open until the program ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/short_string.h"
#include "door/console/console_channels.h"

inline constexpr std::string_view kBackgroundFileName = "LINESCRN.ANS";

// Splits the file into lines as it arrives in chunks. A line ends at CR; one
// LF right after the CR goes with it, any other LF is text. Ctrl-Z ends the
// file, so a metadata block after it is never sent.
struct BackgroundSplitter {
  std::string line;      // the text of the line read so far
  bool afterCr = false;  // the last byte was a CR, so an LF now is skipped
  bool ended = false;    // Ctrl-Z seen: everything after it is ignored
};

// The sends for the lines that `chunk` completes: each line whole, then CR LF.
std::vector<std::string> SplitBackground(BackgroundSplitter& splitter, std::string_view chunk);

// The send for a last line that has no line end (none when there is none).
std::vector<std::string> FinishBackground(BackgroundSplitter& splitter);

// Opens the file in `dataPath` and returns its descriptor, or ends the
// program with its message and exit code 1.
int OpenBackground(const ShortString& dataPath);

// Sends the whole file open on `backgroundFd` (found in `dataPath`, named in
// error reports), a line per SendText; nothing is cleared before it.
void SendBackground(DoorConsole& console, int backgroundFd, const ShortString& dataPath);

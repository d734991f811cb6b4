// The sysop's background screen cut into the lines the door sends, each with
// CR LF, so the caller's terminal and the web page are fed the same bytes. A
// line ends at CR; one LF right after the CR goes with it, any other LF is
// text. Ctrl-Z ends the file, so a metadata block after it is never sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kBackgroundFileName = "LINESCRN.ANS";

// The longest line kept whole: about 77 times the longest line of real scene
// art (13,625 bytes), small enough that a file with no line end costs no more
// memory than this.
inline constexpr std::size_t kMaxBackgroundLine = 1 << 20;

// Splits the file into lines as it arrives in chunks.
struct BackgroundSplitter {
  std::string line;      // the text of the line read so far
  bool afterCr = false;  // the last byte was a CR, so an LF now is skipped
  bool ended = false;    // Ctrl-Z seen: everything after it is ignored
  bool cut = false;      // a line passed kMaxBackgroundLine and the rest of it was dropped
};

// The sends for the lines that `chunk` completes: each line whole (up to
// kMaxBackgroundLine bytes), then CR LF.
std::vector<std::string> SplitBackground(BackgroundSplitter& splitter, std::string_view chunk);

// The send for a last line that has no line end (none when there is none).
std::vector<std::string> FinishBackground(BackgroundSplitter& splitter);


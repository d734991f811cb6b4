// "LINEHIST.TXT" read from disk, as every tool reads it: the whole file up to
// a limit, with what kept it from being read. Its lines are taken apart by
// ReadHistoryText (liner_history.h).
#pragma once

#include <cstddef>
#include <string>

// More than this is not read: the tools hold the whole file at once.
inline constexpr std::size_t kHistoryLimit = std::size_t{256} << 20;

struct HistoryFile {
  std::string text;       // the file's bytes, at most kHistoryLimit of them (those read
                          // before a failed read)
  int error = 0;          // the errno when it could not be read: ENOENT, no liner saved yet
  bool tooLarge = false;  // the file holds more than kHistoryLimit bytes
  std::string problem;    // words naming the file, for an error or a file too large
};

// The history file at the native `path`.
HistoryFile ReadHistoryFile(const std::string& path);

// Appending to the sysop's log and history files: one line, one write, on a
// descriptor opened for appending, so the lines of several nodes never mix,
// and a size kept bounded by turning the full file into one old file.
// Failures are returned, never acted on: a log must not end a visit.
#pragma once

#include <cstddef>
#include <string_view>

// Appends `line` (ending in "\n") to the native `path` with a single write.
// The file is created (mode 0644 less the umask) when missing; a link, a
// folder, a FIFO or a device in its place is refused. When the line would
// take the file past `limitBytes` (0: no limit), the file is first renamed to
// path + ".1", replacing the old one, under the lock `lockPath` taken without
// waiting; when another process holds that lock the rotation is left to a
// later line. Returns 0, or the errno that stopped the line.
int AppendLogLine(std::string_view path, std::string_view lockPath, std::string_view line,
                  std::size_t limitBytes);

// What each system's body does for the log's appends, for the rules in
// log_file.cpp that are the same on every system (the file itself is opened
// with shared_files.h's OpenForAppend).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The size of the open file `fd`; nothing when the system does not say.
std::optional<std::uint64_t> OpenFileSize(int fd);

// The log opened as shared_files.h's OpenForAppend opens it, with its size
// as OpenFileSize tells it, asked in one look where the system can; fd -1
// (errno set) when it cannot be opened.
struct OpenedLog {
  int fd = -1;
  std::optional<std::uint64_t> size;
};
OpenedLog OpenLogForAppend(const std::string& path);

// (The line's one write is file_write_reports.h's WriteSome, its close
// close_reports.h's.)

// The rotation's lock on the file `lockPath` (created where missing), taken
// without waiting: its descriptor, or -1 when another process holds it or the
// file cannot be opened.
int TryRotationLock(const std::string& lockPath);
void DropRotationLock(int lockFd);

// Renames `path` to `newPath`, replacing a file there: true when done.
bool RenameReplacing(const std::string& path, const std::string& newPath);

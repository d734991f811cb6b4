// Laying out a new folder for the sysop: where this program itself lies (the
// package's files are found from there), a folder made with its parents, and
// a file written only when nothing of that name is there yet.
#pragma once

#include <string>
#include <string_view>

// The native folder holding the running program, or empty when the system
// cannot say.
std::string ProgramFolder();

// Makes the native folder `path` and any missing folders above it. 0 when it
// is a folder now (made or already there), else the errno.
int MakeFolders(const std::string& path);

// Creates the native `path` with `bytes` and mode 0644 less the umask; EEXIST
// when anything of that name is there (never replaced), else 0 or the errno.
// A file cut short by a failed write is removed again.
int WriteNewFile(const std::string& path, std::string_view bytes);

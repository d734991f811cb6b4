// Laying out a new folder for the sysop: where this program itself lies (the
// package's files are found from there), a folder made with its parents, and
// a file written only when nothing of that name is there yet.
#pragma once

#include <string>
#include <string_view>

// The native folder holding the running program, or empty when the system
// cannot say.
std::string ProgramFolder();

// `name` in the native `folder`, joined with the system's separator.
std::string PathInFolder(const std::string& folder, std::string_view name);

// The file name of the program called `program` ("veltrin.exe" on Windows).
std::string ProgramFileName(std::string_view program);

// `text` as one word of a command line the sysop pastes into the system's
// shell: as it is when nothing in it needs quoting, else quoted (single
// quotes on POSIX systems, double quotes on Windows).
std::string CommandLineWord(std::string_view text);

// Makes the native folder `path` and any missing folders above it. 0 when it
// is a folder now (made or already there), else the errno.
int MakeFolders(const std::string& path);

// Creates the native `path` with `bytes` and mode 0644 less the umask; EEXIST
// when anything of that name is there (never replaced), else 0 or the errno.
// A file cut short by a failed write is removed again.
int WriteNewFile(const std::string& path, std::string_view bytes);

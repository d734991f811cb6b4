// `vltsetup --init [FOLDER]`: a door folder laid out in one command. The
// folder is made when missing, VLTLINER.CFG written with the defaults and the
// folder as its data folder, the package's LINESCRN.ANS copied in; a file the
// sysop already has there is kept and named, never replaced. Then the command
// line each BBS host starts the door with, with the real paths.
#pragma once

#include <string>
#include <vector>

// Where the package's background screen may be, best first: share/veltrin
// beside the program's bin folder, the program's own folder (the Windows
// zip), then `builtScreen` when the program runs from its build tree.
std::vector<std::string> PackageScreenPlaces(const std::string& programFolder,
                                             const std::string& builtScreen);

// The data folder as VLTLINER.CFG stores it: the full path as it is, with a
// closing "\" as the form adds (the door reads it as "/"); empty when it
// would not fit the field.
std::string DataFolderSetting(const std::string& fullFolder);

// Lays out `folder` (empty: the current folder), prints what it did on
// standard output and ends the program: 0 when the folder is ready, else 1
// or the errno of what failed, after saying what and where.
[[noreturn]] void InitDoorFolder(const std::string& folder);

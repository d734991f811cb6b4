// What each system's body says of its paths and folders, for the rules in
// new_files.cpp: which characters part a path's names and the one it
// writes, where a path's last name begins, the running program's path, one
// folder made, and whether a path is a folder.
#pragma once

#include <cstddef>
#include <string>

// Whether `c` parts two names in a native path.
bool IsPathSeparator(char c);

// The separator the system writes between two names.
char PathSeparator();

// How much of `path` names the folder its last name is in, the separator
// after it included (a drive's colon too, where the system has drives): 0
// for a bare name.
std::size_t FolderPartSize(const std::string& path);

// The full native path of the running program, or empty when the system
// cannot say.
std::string ProgramPath();

// Makes the one folder `path`, whose parent is there: 0 when it is made or
// was there already (a drive included), else the errno.
int MakeOneFolder(const std::string& path);

// 0 when `path` is a folder, ENOTDIR when it is something else, else the
// errno of looking.
int CheckIsFolder(const std::string& path);

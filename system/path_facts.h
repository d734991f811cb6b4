// What a path on the command line names, for the door's start-up: a folder or
// not, and the full path to tell the sysop when something there fails.
#pragma once

#include <string>
#include <string_view>

// True when `dosPath` ("\" read as "/") is a folder (or a link to one).
bool IsFolder(std::string_view dosPath);

// True when `dosPath` names anything that is not a folder.
bool FileExists(std::string_view dosPath);

// FullPath of a folder as a sysop writes it: no closing separator and no
// closing "." ("/bbs/door/." and "/bbs/door/" are "/bbs/door"; the root stays).
std::string FullFolderPath(std::string_view dosPath);

// Makes `dosPath` the current folder, as a host starts the door in its
// folder: 0, or the errno.
int EnterFolder(std::string_view dosPath);

// The native path made absolute against the current folder (links and ".."
// kept as written, repeated separators as one), for messages.
std::string FullPath(std::string_view dosPath);

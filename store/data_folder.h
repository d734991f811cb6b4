// The wall's data folder: where each of its files is found from the folder
// named in VLTLINER.CFG, and how it is opened there. Several nodes and users
// share the folder, so a file's links are followed only when their owner may be
// trusted, and only regular files are opened (see system/shared_files.h).
// The door and the sysop's tools use these for every file they keep there.
#pragma once

#include <string>
#include <string_view>

#include "common/short_string.h"

// dataPath + `name` in the stored (DOS) form, whole however long it is.
std::string DataFilePath(const ShortString& dataPath, std::string_view name);

// The native path of `name` in the data folder: the name matched ignoring
// letter case, its links followed where trusted. 0 and *path (which may not
// exist yet), or the errno of a link refused (EACCES) or a loop.
int ResolveDataFile(const ShortString& dataPath, std::string_view name, std::string* path);

// ResolveDataFile's path, or the end of the program with a report naming the
// file and why (a link refused says so) and the errno as exit code.
std::string ResolveOrExit(const ShortString& dataPath, std::string_view name);

// Opens `name` in the data folder for reading (and writing), never blocking.
// -1 with errno; *path is the resolved path, or the stored one when the
// resolving itself failed, for the message.
int OpenDataFile(const ShortString& dataPath, std::string_view name, bool forWriting,
                 std::string* path);

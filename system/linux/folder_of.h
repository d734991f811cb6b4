// The folder that holds a POSIX path's entry, and flushing that folder so a
// name just made, renamed or linked there is on disk: one rule for the wall's
// rewrite, the files created in a shared folder and the published packets.
#pragma once

#include <string>

// "." for a bare name, "/" for an entry of the root, else all before the last "/".
std::string FolderOf(const std::string& path);

// fsync of the folder holding `path`: 0, or the errno of the open or the
// flush; EINVAL (a file system that cannot flush folders) counts as done.
int FlushFolderOf(const std::string& path);

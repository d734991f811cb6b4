// vltwall backup FILE and restore FILE: the wall, its history, the background
// screen, the log and the layout copied into one tar archive, and back. Both
// work under the wall's lock, so a node saving meanwhile waits for them and
// the copy never holds half a save.
#pragma once

#include <string>

#include "common/short_string.h"

// The data folder's files read under the lock and VLTLINER.CFG from the
// current folder, written to `archivePath` (replaced whole). Files that are
// not there yet are named and left out. 0, 1 for a file that cannot be read,
// or the errno of the lock or of writing the archive.
int BackupWall(const ShortString& dataPath, const std::string& archivePath);

// The archive's wall, history and screen put back in the data folder under
// the lock, the wall as a save replaces it, and its VLTLINER.CFG into the
// current folder when `withLayout`; the log stays as it is. The archive is
// checked whole before anything is changed. 0, 1 for an archive that is
// missing or no backup, or the errno of the lock or of a write (the files
// named before it are restored).
int RestoreWall(const ShortString& dataPath, const std::string& archivePath, bool withLayout);

// The steps of a whole-file rewrite on Windows, where other processes may hold
// the old file open (sharing deletion) while it is replaced:
//   1. the new bytes go to a temporary file in the same folder, flushed to disk;
//   2. it takes the old name with the POSIX-semantics rename, which replaces a
//      file that is open; where the system or the file system lacks it,
//   3. with MoveFileEx, which replaces a file that no one holds open; and when
//      that is refused,
//   4. with two renames: the old file moves to a kept name of its own, the new
//      one takes the name, the kept one is deleted (which waits, name and all,
//      until the last node holding it closes it: so each rewrite keeps under a
//      new name). Between the two renames the old content is still there under
//      the kept name, which every open falls back to, and which the next
//      rewrite puts back first if a crash came in between.
// So at every instant the file, or its kept name, holds the old content or the
// new, never a torn one, and never nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// A new name for the old content to wait under during step 4:
// "NAME.~vlt-old-" and six letters or digits.
std::string NewKeptPath(const std::string& path);

// The file that holds `path`'s content: `path` itself, or when it is missing
// (a step-4 rewrite cut short) the last written kept file that can still be
// opened.
std::string CurrentPath(const std::string& path);

// A step-4 rewrite cut short: the last written kept file takes the name back
// when the name is free; every other kept file is deleted.
void PutBackKeptOld(const std::string& path);

// Step 1, to a new file "NAME.~vlt-" and six letters beside `path`: 0 and
// *tempPath, or the errno of the failure, after which no temporary file is left.
int WriteTemporary(const std::string& path, std::span<const uint8_t> bytes, std::string* tempPath);

// Steps 2 to 4: 0, or the errno of the failure, after which the temporary file
// is removed and the old one is as it was.
int SwapInTemporary(const std::string& tempPath, const std::string& path);

// Step 2 and step 4 alone, for tests: true when the rename was done.
bool RenameReplacingOpenFile(const std::string& tempPath, const std::string& path);
bool SwapByTwoRenames(const std::string& tempPath, const std::string& path);

// Files by their DOS names: paths are stored and compared in DOS form ("\"
// separators) and turned into native paths only here, when a file is opened.
// A name with no exact match falls back to one in the same folder that differs
// only in letter case; files we create get the name as given. Every failure
// here that is not "cannot be opened" ends the program with an I/O error report.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// "\" becomes "/"; an empty path stays empty (the current folder).
std::string NativePath(std::string_view dosPath);

// The native path to open for `dosPath`: the exact name when it exists, else a
// same-folder entry whose name matches ignoring ASCII case, else the exact name.
std::string ResolveExistingPath(std::string_view dosPath);

// Opens for reading and writing, so a file the program may not change counts
// as one it cannot open. Returns -1 when the file cannot be opened that way
// (missing, read-only, a folder, ...).
int OpenReadWrite(std::string_view dosPath);

// Opens for reading only. Returns -1 when it cannot be opened (a folder included).
int OpenReadOnly(std::string_view dosPath);

// Reads exactly buffer.size() bytes from the start of the file. A failed call
// is an I/O error report with errno as exit code; fewer bytes than the record
// holds is one with exit code 100.
void ReadWholeRecord(int fd, std::span<uint8_t> buffer, std::string_view fileName);

// Reads up to buffer.size() bytes from the current offset; 0 at end of file.
// A failed call is an I/O error report.
std::size_t ReadSome(int fd, std::span<uint8_t> buffer, std::string_view fileName);

// Closes, or ends with an I/O error report.
void CloseFile(int fd, std::string_view fileName);

// Replaces the whole file with `bytes` so that at any instant the file holds
// either its old content or the new, never a torn or empty one:
//   1. the bytes go to a new temporary file in the same folder,
//   2. which is flushed to disk (fsync),
//   3. then renamed over the old name,
//   4. and the folder itself is flushed so the rename survives a power loss.
// An existing file that this user may not write is an I/O error, never replaced.
// Any failure removes the temporary file and ends with an I/O error report.
void ReplaceFile(std::string_view dosPath, std::span<const uint8_t> bytes);

// Takes an exclusive lock shared by every process that names the same
// `dosLockPath` (created if missing, never replaced or removed), waiting for
// it. Returns the descriptor to pass to Unlock. Failure: I/O error report.
int LockExclusive(std::string_view dosLockPath);
void Unlock(int lockFd);

// "■ <file>: <reason>" on the sysop's console, then the program ends with `err`
// (an errno value) as its exit code.
[[noreturn]] void IoErrorExit(std::string_view fileName, int err);

// A record cut short: the report, and exit code 100 ("disk read error").
[[noreturn]] void ShortRecordExit(std::string_view fileName);

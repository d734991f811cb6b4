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

// ResolveExistingPath's path in *found, then ResolveSharedLinks on it, the
// one look at the name serving both: 0 and *resolved, or ResolveSharedLinks's
// error with *resolved left as it was.
int ResolveFileAndLinks(std::string_view dosPath, std::string* found, std::string* resolved);

// Opens a regular file for reading and writing, never waiting (a FIFO or a
// device is refused). Returns -1 with errno when the file cannot be opened
// that way (missing, read-only, a folder, not a regular file, ...). The native
// path opened (ResolveExistingPath's answer) goes to *opened when one is given
// and the file opened.
int OpenReadWrite(std::string_view dosPath, std::string* opened = nullptr);

// The same for reading only.
int OpenReadOnly(std::string_view dosPath, std::string* opened = nullptr);

// In the functions below, `fileName` is the file as the sysop's message line
// names it and `path` the path tried, shown in full on the detail line after it.

// Reads up to buffer.size() bytes from the current offset; 0 at end of file.
// A failed call is an I/O error report.
std::size_t ReadSome(int fd, std::span<uint8_t> buffer, std::string_view fileName,
                     std::string_view path);

// The same at `offset` bytes from the start of the file, whatever the
// descriptor's own offset (which a caller of this must not count on after it).
std::size_t ReadSomeAt(int fd, std::span<uint8_t> buffer, uint64_t offset,
                       std::string_view fileName, std::string_view path);

// One read call of up to buffer.size() bytes at `offset`, as ReadSomeAt makes
// it: 0 with the bytes read in *got (0 at end of file), or the call's errno,
// EINTR included, for the caller to act on.
int ReadAt(int fd, std::span<uint8_t> buffer, uint64_t offset, std::size_t* got);

// The same at the descriptor's own offset, as ReadSome makes it (a pipe whose
// writer has gone reads as the end of the file).
int ReadNext(int fd, std::span<uint8_t> buffer, std::size_t* got);

// Closes, or ends with an I/O error report.
void CloseFile(int fd, std::string_view fileName, std::string_view path);

// Replaces the whole file with `bytes` atomically, through a trusted link to
// the file it leads to, keeping its mode and group (ReplaceSharedFile in
// shared_files.h). An existing file that this user may not write is an I/O
// error, never replaced. Any failure ends with an I/O error report.
void ReplaceFile(std::string_view dosPath, std::span<const uint8_t> bytes);

// "■ <file>: <reason>" on the sysop's console, then "  tried <full path>",
// then the program ends with `err` (an errno value) as its exit code.
[[noreturn]] void IoErrorExit(std::string_view fileName, std::string_view path, int err);

// A record cut short: the report, the path and the record's size, and exit
// code 100 ("disk read error").
[[noreturn]] void ShortRecordExit(std::string_view fileName, std::string_view path,
                                  std::size_t recordSize);

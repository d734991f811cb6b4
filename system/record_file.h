// A fixed-size record file read whole, for every program that keeps one: what
// is wrong with it (missing, unreadable, shorter than its record) comes back
// as plain facts and as words naming the file; nothing here ends the program
// for it. The programs' own messages and exits are thin wrappers around this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How the file is opened: read-only for a look, or for reading and writing
// where the program needs the file to be its own (the door, vltsetup).
enum class RecordOpen { kReadOnly, kReadWrite };

struct RecordRead {
  std::vector<uint8_t> bytes;  // the first `recordSize` bytes, when whole
  std::string path;            // the native path tried
  std::size_t recordSize = 0;
  std::size_t length = 0;      // the bytes there, up to the record's size
  int openError = 0;           // the errno of the open, when it failed
  int readError = 0;           // the errno of a read call that failed
  bool cutShort = false;       // the file is there but shorter than its record
  std::string problem;         // empty when the record was read; else words for the sysop
};

// Reads the first `recordSize` bytes of the DOS-named file `dosPath`, then
// closes it. A failed read or close call ends the program with an I/O error
// report naming the file as `fileName` (its path when empty), as every
// program that looks at a record does.
RecordRead ReadRecordFile(std::string_view dosPath, std::size_t recordSize,
                          RecordOpen how = RecordOpen::kReadOnly, std::string_view fileName = {});

// The same from the start of a file already open on `fd` at the native `path`
// (left open, its offset wherever the reads left it), where a failed read
// call is told in readError and ends nothing: a save under its lock gives up
// and says so.
RecordRead ReadOpenRecord(int fd, std::size_t recordSize, const std::string& path);

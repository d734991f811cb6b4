// What each system's body does for the rules that write files (file_writes.cpp
// and the log's line, log_file.cpp): a new file made, an existing one opened
// to be written over in place, one write (at the file's position or at an
// offset), the cut and the flush, each reporting what the system says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Creates `path` for writing, mode 0644 less the umask, where nothing of that
// name is there (never through a link): 0 and *fd, or the errno.
int CreateNewFile(const std::string& path, int* fd);

// The existing regular file `path` opened for writing where it is (a link not
// followed), with its size: fd -1 and the errno where it cannot be, or is no
// regular file (kNotRegularFile).
struct OpenedInPlace {
  int fd = -1;
  uint64_t size = 0;
  int err = 0;
};
OpenedInPlace OpenInPlace(const std::string& path);

// One write of the front of `bytes`, at the file's position or at `offset`:
// how many bytes went, or the errno (EINTR for a write a signal cut short
// before any byte went). Nothing written and no errno: the system took none.
struct WroteSome {
  std::size_t size = 0;
  int err = 0;
};
WroteSome WriteSome(int fd, std::span<const uint8_t> bytes);
WroteSome WriteSomeAt(int fd, std::span<const uint8_t> bytes, uint64_t offset);

// Cuts the file to `size` bytes; flushes it to the disk. 0 or the errno.
// (The close is close_reports.h's.)
int CutFileAt(int fd, uint64_t size);
int FlushFile(int fd);

// Reading a record file to look at it: opened read-only, read to its end or
// one byte past the record, closed again.
#include "store/record_file.h"

#include <cerrno>
#include <cstring>

#include "system/dos_files.h"

RecordRead ReadRecordFile(std::string_view dosPath, std::size_t recordSize) {
  RecordRead read;
  std::string name = ResolveExistingPath(dosPath);
  int fd = OpenReadOnly(dosPath);
  if (fd < 0) {
    read.problem = name + ": " + std::strerror(errno);
    return read;
  }
  read.bytes.resize(recordSize);
  std::size_t got = 0;
  while (got < recordSize) {
    std::size_t n = ReadSome(fd, std::span<uint8_t>(read.bytes).subspan(got), name, name);
    if (n == 0) break;
    got += n;
  }
  CloseFile(fd, name, name);
  if (got < recordSize) {
    read.cutShort = true;
    read.problem = name + " is " + std::to_string(got) + " bytes long, shorter than its " +
                   std::to_string(recordSize) + "-byte record";
    read.bytes.clear();
  }
  return read;
}

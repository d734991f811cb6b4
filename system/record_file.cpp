// Reading a record file: opened as asked, read to its end or the record's
// size, closed again; a file missing or cut short is said, not acted on.
#include "system/record_file.h"

#include <cerrno>
#include <cstring>
#include <span>

#include "system/dos_files.h"
#include "system/program_exit.h"

RecordRead ReadOpenRecord(int fd, std::size_t recordSize, const std::string& path) {
  RecordRead read;
  read.path = path;
  read.recordSize = recordSize;
  read.bytes.resize(recordSize);
  while (read.length < recordSize) {
    std::span<uint8_t> rest = std::span<uint8_t>(read.bytes).subspan(read.length);
    std::size_t n = 0;
    int err = ReadAt(fd, rest, read.length, &n);
    if (err == EINTR) {
      ActOnInterrupt();
      continue;
    }
    if (err != 0) {
      read.readError = err;
      read.problem = path + ": " + std::strerror(err);
      read.bytes.clear();
      return read;
    }
    if (n == 0) break;
    read.length += n;
  }
  if (read.length < recordSize) {
    read.cutShort = true;
    read.problem = path + " is " + std::to_string(read.length) + " bytes long, shorter than its " +
                   std::to_string(recordSize) + "-byte record";
    read.bytes.clear();
  }
  return read;
}

RecordRead ReadRecordFile(std::string_view dosPath, std::size_t recordSize, RecordOpen how,
                          std::string_view fileName) {
  // The path opened names the file in every message; one that could not be
  // opened is named as the folder's search finds it.
  std::string path;
  int fd = how == RecordOpen::kReadWrite ? OpenReadWrite(dosPath, &path)
                                         : OpenReadOnly(dosPath, &path);
  int err = errno;
  if (fd < 0) {
    path = ResolveExistingPath(dosPath);
    RecordRead read;
    read.path = path;
    read.recordSize = recordSize;
    read.openError = err;
    read.problem = path + ": " + std::strerror(err);
    return read;
  }
  std::string_view named = fileName.empty() ? std::string_view(path) : fileName;
  RecordRead read = ReadOpenRecord(fd, recordSize, path);
  if (read.readError != 0) IoErrorExit(named, path, read.readError);
  CloseFile(fd, named, path);
  return read;
}

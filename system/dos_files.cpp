// The part of the DOS-named files that is the same on every system: a whole
// file rewritten through the shared-folder rules (a trusted link is written
// through, the replace is atomic), and a positioned read that acts on an
// interruption, a failure ending the program with its report, and the same
// for a read at the descriptor's own offset (a shared file's read retried
// alike, its failure returned). Opening and the read call itself are each
// system's own (linux/, windows/).
#include "system/dos_files.h"

#include <cerrno>
#include <string>

#include "system/dos_file_reports.h"
#include "system/program_exit.h"
#include "system/shared_files.h"

int OpenReadWrite(std::string_view dosPath, std::string* opened) {
  return OpenDosFile(dosPath, true, opened);
}

int OpenReadOnly(std::string_view dosPath, std::string* opened) {
  return OpenDosFile(dosPath, false, opened);
}

std::size_t ReadSome(int fd, std::span<uint8_t> buffer, std::string_view fileName,
                     std::string_view path) {
  for (;;) {
    std::size_t got = 0;
    int err = ReadNext(fd, buffer, &got);
    if (err == 0) return got;
    if (err != EINTR) IoErrorExit(fileName, path, err);
    ActOnInterrupt();
  }
}

std::size_t ReadSomeAt(int fd, std::span<uint8_t> buffer, uint64_t offset,
                       std::string_view fileName, std::string_view path) {
  for (;;) {
    std::size_t got = 0;
    int err = ReadAt(fd, buffer, offset, &got);
    if (err == 0) return got;
    if (err != EINTR) IoErrorExit(fileName, path, err);
    ActOnInterrupt();
  }
}

// A file in a shared folder is read the same way, its failure returned.
SharedRead ReadShared(int fd, std::span<char> buffer) {
  std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
  for (;;) {
    std::size_t got = 0;
    int err = ReadNext(fd, bytes, &got);
    if (err != EINTR) return SharedRead{err == 0 ? got : 0, err};
  }
}

void ReplaceFile(std::string_view dosPath, std::span<const uint8_t> bytes) {
  std::string tried;
  std::string path;
  int err = ResolveFileAndLinks(dosPath, &tried, &path);
  if (err == 0) err = ReplaceSharedFile(path, bytes);
  if (err != 0) IoErrorExit(dosPath, path.empty() ? tried : path, err);
}

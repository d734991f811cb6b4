// The I/O error report, the same on every system: one line for the sysop
// naming the file and the failure, one line with the full path tried, then
// the program ends with the error's number (errno) as its exit code, or 100
// for a record cut short.
#include <cerrno>
#include <string>

#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"

namespace {

constexpr int kShortRecordExitCode = 100;  // "disk read error"

}  // namespace

void IoErrorExit(std::string_view fileName, std::string_view path, int err) {
  if (err == 0) err = EIO;
  std::string line = "\xFE ";
  line += fileName;
  line += ": ";
  line += SharedFileErrorText(err);
  FailWithDetail(line, "tried " + FullPath(path), err);
}

void ShortRecordExit(std::string_view fileName, std::string_view path, std::size_t recordSize) {
  std::string line = "\xFE ";
  line += fileName;
  line += ": Disk read error (file shorter than its record)";
  FailWithDetail(
      line, "tried " + FullPath(path) + ": shorter than " + std::to_string(recordSize) + " bytes",
      kShortRecordExitCode);
}

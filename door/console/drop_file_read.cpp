// A drop file's bytes from disk to its parser, and the messages for a file
// that is missing, unreadable or broken.
#include "door/console/drop_file_read.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "common/exit_codes.h"
#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"

namespace {

constexpr std::size_t kMaxDropFileBytes = 64 * 1024;  // real ones are a few hundred bytes
constexpr std::string_view kExitInfoName = "EXITINFO.BBS";
// A socket number alone (Synchronet's %H) is the form of the RemoteAccess
// drop files; a host that writes DOOR32.SYS has its path to give instead.
constexpr char kDoor32Hint[] =
    "; a host that writes DOOR32.SYS: give its path (or %f) instead of a socket number";

std::string ErrorIn(std::string_view path, std::string_view problem) {
  return "\xFE Error in " + std::string(path) + ": " + std::string(problem) + ", Halting\x07";
}

std::string ReadDropFileText(std::string_view path) {
  int fd = OpenReadOnly(path);
  if (fd < 0) {
    int err = errno;
    FailWithDetail(ErrorIn(path, std::string("cannot read it (") + SharedFileErrorText(err) + ")"),
                   "tried " + FullPath(ResolveExistingPath(path)), kExitNoDropFile);
  }
  std::string tried = ResolveExistingPath(path);
  std::string text;
  std::array<uint8_t, 4096> chunk;
  while (text.size() < kMaxDropFileBytes) {
    std::size_t n = ReadSome(fd, chunk, path, tried);
    if (n == 0) break;
    text.append(reinterpret_cast<const char*>(chunk.data()), n);
  }
  CloseFile(fd, path, tried);
  return text;
}

[[noreturn]] void FailBrokenDropFile(std::string_view path, const DropFileParse& parse) {
  std::string full = FullPath(ResolveExistingPath(path));
  std::string detail =
      parse.found.empty() && parse.problem.find("missing") != std::string::npos
          ? full + " ends before line " + std::to_string(parse.badLine)
          : full + " line " + std::to_string(parse.badLine) + " holds \"" + parse.found + "\"";
  FailWithDetail(ErrorIn(path, parse.problem), detail, kExitBadDropFile);
}

}  // namespace

DropFileCall ReadDropFileCall(const DropFileFormat& format, std::string_view path) {
  DropFileParse parse = format.parseText(ReadDropFileText(path));
  if (!parse.ok) FailBrokenDropFile(path, parse);
  return parse.call;
}

RecordRead ReadDropFileRecordFile(const std::string& hostPath, std::string_view name,
                                  std::size_t recordSize) {
  return ReadRecordFile(hostPath + std::string(name), recordSize, RecordOpen::kReadWrite, name);
}

void DropFileRecordOrExit(const RecordRead& read, std::string_view name) {
  if (read.openError != 0 && name == kExitInfoName) {
    FailWithDetail("\xFE Error while reading EXITINFO.BBS, Halting\x07",
                   "tried " + FullPath(read.path) + ": " + strerror(read.openError) + kDoor32Hint,
                   kExitNoDropFile);
  }
  if (read.openError != 0) IoErrorExit(name, read.path, read.openError);
  if (read.cutShort) ShortRecordExit(name, read.path, read.recordSize);
}

void ReadDropFileRecord(const std::string& hostPath, std::string_view name,
                        std::span<uint8_t> record) {
  RecordRead read = ReadDropFileRecordFile(hostPath, name, record.size());
  DropFileRecordOrExit(read, name);
  std::copy(read.bytes.begin(), read.bytes.end(), record.begin());
}

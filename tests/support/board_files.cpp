// Board fixtures for tests: temporary folders and the files a host and
// vltsetup leave in them.
#include "tests/support/board_files.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

void PutShortString(std::string& record, std::size_t offset, std::string_view text) {
  record[offset] = static_cast<char>(text.size());
  record.replace(offset + 1, text.size(), text);
}

}  // namespace

std::string MakeTempFolder(std::string_view tag) {
  const char* base = getenv("TMPDIR");
  std::string pattern =
      std::string(base && *base ? base : "/tmp") + "/veltrin-" + std::string(tag) + "-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::string ExitInfoBytes(uint16_t baud, std::string_view userName) {
  std::string record(2363, '\0');
  record[0] = static_cast<char>(baud & 0xFF);
  record[1] = static_cast<char>(baud >> 8);
  PutShortString(record, 241, userName);
  return record;
}

std::string UserOnBytes(std::string_view handle) {
  std::string record(214, '\0');
  PutShortString(record, 36, handle.substr(0, 177));
  return record;
}

void WriteDropFiles(const std::string& folder, uint16_t baud, std::string_view userName,
                    std::string_view handle) {
  WriteFileBytes(folder + "/EXITINFO.BBS", ExitInfoBytes(baud, userName));
  WriteFileBytes(folder + "/USERON.BBS", UserOnBytes(handle));
}

void WriteConfigFile(const std::string& folder, const ConfigRecord& record) {
  WriteFileBytes(
      folder + "/VLTLINER.CFG",
      std::string_view(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size()));
}

std::string WallBytes(std::initializer_list<TestSlot> slots) {
  std::string record(10240, '\0');
  std::size_t offset = 0;
  for (const TestSlot& slot : slots) {
    PutShortString(record, offset, slot.text);
    PutShortString(record, offset + 256, slot.author);
    offset += 512;
  }
  return record;
}

TestBoard MakeTestBoard(std::string_view tag, uint16_t baud, std::string_view background,
                        std::string_view wall, const ConfigRecord& config) {
  TestBoard board;
  board.folder = MakeTempFolder(tag);
  board.ra = board.folder + "/ra";
  mkdir(board.ra.c_str(), 0755);
  WriteDropFiles(board.ra, baud, "Jane Caller", "JaneDoe");
  WriteConfigFile(board.folder, config);
  WriteFileBytes(board.folder + "/LINESCRN.ANS", background);
  WriteFileBytes(board.wallPath(), wall);
  return board;
}

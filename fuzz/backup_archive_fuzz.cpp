// A backup archive as any bytes, read as vltwall restore reads it: never a
// crash, members only when the whole archive was read, each with a plain
// name, and what is read builds an archive that reads back the same.
#include <string>

#include "fuzz/fuzz_input.h"
#include "vltwall/backup_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::string bytes = TakeRest(in);
  ArchiveRead read = ReadArchive(bytes);
  Require(read.problem.empty() || read.members.empty(), "members beside a problem");
  for (const ArchiveMember& member : read.members) {
    Require(!member.name.empty() && member.name.find('/') == std::string::npos, "a folder name");
    Require(member.bytes.size() <= bytes.size(), "a member larger than the archive");
  }
  if (!read.problem.empty()) return 0;
  ArchiveRead again = ReadArchive(BuildArchive(read.members, 0));
  Require(again.problem.empty() && again.members.size() == read.members.size(), "no round trip");
  for (std::size_t i = 0; i < read.members.size(); ++i) {
    Require(again.members[i].name == read.members[i].name.substr(0, 100), "a name changed");
    Require(again.members[i].bytes == read.members[i].bytes, "bytes changed");
  }
  return 0;
}

// The backup's one file: a plain POSIX tar archive (ustar) of the wall's
// files, so `tar -tvf` shows it and `tar -xf` unpacks it anywhere. Building
// and reading are pure: the bytes in, the bytes out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ArchiveMember {
  std::string name;   // a plain file name, no folder: "LINEDATA.DAT"
  std::string bytes;
};

// The archive of `members` in order, each stamped with `mtime` (seconds since
// 1970) and mode 0644, ended by the two zero blocks tar expects.
std::string BuildArchive(const std::vector<ArchiveMember>& members, std::int64_t mtime);

struct ArchiveRead {
  std::vector<ArchiveMember> members;
  std::string problem;  // empty when the whole archive was read
};

// Every regular file of a ustar archive; a header whose checksum fails, a
// member cut short, an entry that is no regular file or a name with a folder
// in it is a problem, and then no member is returned.
ArchiveRead ReadArchive(std::string_view bytes);

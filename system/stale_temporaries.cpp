// Which leftovers of interrupted saves are removed, the same on every system:
// regular files beside the file named exactly as its temporary files are
// (temporary_name.h), and no other name.
#include "portable/temporary_name.h"
#include "system/leftover_reports.h"
#include "system/shared_files.h"

void RemoveStaleTemporaries(const std::string& path) {
  for (const std::string& leftover : RegularFilesBesideNamed(path, kTemporaryMarker)) {
    if (IsTemporaryName(leftover, path)) RemoveLeftover(leftover);
  }
}

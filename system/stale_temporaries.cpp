// Which leftovers of interrupted saves are removed, the same on every system:
// regular files beside the file named exactly as its temporary files are
// (temporary_name.h), and no other name; a link or a folder so named stays.
// The folder's names and what each is come from the body (leftover_reports.h).
#include "portable/temporary_name.h"
#include "system/leftover_reports.h"
#include "system/shared_files.h"

void RemoveStaleTemporaries(const std::string& path) {
  for (const std::string& name : NamesBeside(path)) {
    std::string beside = BesidePath(path, name);
    if (IsTemporaryName(beside, path) && IsRegularFileItself(beside)) RemoveLeftover(beside);
  }
}

// Which leftovers of interrupted saves are removed, the same on every system:
// regular files beside the file named exactly as its temporary files are
// (temporary_name.h), and no other name; a link or a folder so named stays.
// The folder's names and what each is come from the body (leftover_reports.h).
#include "portable/temporary_name.h"
#include "system/folder_reports.h"
#include "system/leftover_reports.h"
#include "system/shared_files.h"

// The names are matched against the file's own name; a path is made only
// for an entry that matches.
void RemoveStaleTemporaries(const std::string& path) {
  std::string_view name = std::string_view(path).substr(FolderPartSize(path));
  for (const std::string& entry : NamesBeside(path)) {
    if (!IsTemporaryName(entry, name)) continue;
    std::string beside = BesidePath(path, entry);
    if (IsRegularFileItself(beside)) RemoveLeftover(beside);
  }
}

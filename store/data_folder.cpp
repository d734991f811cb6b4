// Paths of the files in the wall's data folder and their opening.
#include "store/data_folder.h"

#include <cerrno>

#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"

std::string DataFilePath(const ShortString& dataPath, std::string_view name) {
  return dataPath.text + std::string(name);
}

int ResolveDataFile(const ShortString& dataPath, std::string_view name, std::string* path) {
  std::string found;
  return ResolveFileAndLinks(DataFilePath(dataPath, name), &found, path);
}

std::string ResolveOrExit(const ShortString& dataPath, std::string_view name) {
  std::string path;
  int err = ResolveDataFile(dataPath, name, &path);
  if (err == 0) return path;
  std::string named = DataFilePath(dataPath, name);
  if (err != EACCES) IoErrorExit(named, named, err);
  FailWithDetail(
      "\xFE " + named +
          ": link not followed (it belongs neither to this user nor to its folder's owner)",
      "tried " + FullPath(named), err);
}

int OpenDataFile(const ShortString& dataPath, std::string_view name, bool forWriting,
                 std::string* path) {
  int err = ResolveDataFile(dataPath, name, path);
  if (err != 0) {
    *path = DataFilePath(dataPath, name);
    errno = err;
    return -1;
  }
  return OpenRegularFile(*path, forWriting);
}

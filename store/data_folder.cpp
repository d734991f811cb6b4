// Paths of the files in the wall's data folder.
#include "store/data_folder.h"

ShortString DataFilePath(const ShortString& dataPath, std::string_view name) {
  ShortString path = dataPath;
  AppendShort(path, name);
  return path;
}

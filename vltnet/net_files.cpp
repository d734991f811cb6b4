// Files through the system layer's shared-folder rules: links followed only where
// trusted, regular files only, atomic replacement.
#include "vltnet/net_files.h"

#include <span>

#include "system/dos_files.h"
#include "system/shared_files.h"
#include "system/whole_file.h"
#include "store/data_folder.h"

std::string DataFile(const ShortString& dataPath, std::string_view name) {
  std::string path;
  if (ResolveDataFile(dataPath, name, &path) != 0) path = DataFilePath(dataPath, name);
  return path;
}

std::string SettingPath(const ShortString& dataPath, const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  return NativePath(DataFilePath(dataPath, path));
}

std::string ReadFileText(const std::string& path, std::size_t limit, std::string* text,
                         bool* missing) {
  int err = ReadWholeFile(path, limit + 1, text);
  if (missing != nullptr) *missing = err == ENOENT;
  if (err != 0) return path + ": " + SharedFileErrorText(err);
  if (text->size() > limit) return path + ": larger than " + std::to_string(limit >> 20) + " MiB";
  return {};
}

std::string WriteFileText(const std::string& path, std::string_view text) {
  int err = ReplaceSharedFile(
      path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  return err == 0 ? std::string{} : path + ": " + SharedFileErrorText(err);
}

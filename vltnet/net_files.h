// vltnet's reading and writing of the data folder's files and the tosser's:
// each returns the problem as words (empty: done), so the commands can log
// it, keep it as the last error and still write their state.
#pragma once

#include <string>
#include <string_view>

#include "common/short_string.h"

// The native path of `name` in the data folder (letter case matched).
std::string DataFile(const ShortString& dataPath, std::string_view name);

// `path` from VLTNET.INI: as it is when absolute, else in the data folder.
std::string SettingPath(const ShortString& dataPath, const std::string& path);

// Reads the whole file; *missing tells a file that is not there from others.
std::string ReadFileText(const std::string& path, std::size_t limit, std::string* text,
                         bool* missing = nullptr);

// Replaces the file atomically with `text`.
std::string WriteFileText(const std::string& path, std::string_view text);

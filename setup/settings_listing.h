// `vltsetup --print [FOLDER]`: every setting of VLTLINER.CFG as text with its
// meaning, colours by name, without opening the form or changing the file.
#pragma once

#include <string>

#include "common/liner_config.h"

// The listing of `record`, read from `path` (named in its first line): one
// line per setting, the value as the file holds it, what the door reads it
// as where that differs, and its meaning.
std::string SettingsListing(const ConfigRecord& record, const std::string& path);

// Reads FOLDER's VLTLINER.CFG (empty: the current folder's), prints the
// listing and ends the program: 0, or 1 (missing) or 100 (cut short) after
// saying what is wrong.
[[noreturn]] void PrintSettings(const std::string& folder);

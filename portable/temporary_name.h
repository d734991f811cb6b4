// How a shared file's temporary files are named on every system: the file's
// own name, a marker no sysop types (".~vlt-") and six letters or digits. A
// folder entry of exactly that shape beside the file is a leftover of an
// interrupted save; a sysop's "LINEDATA.DAT.backup" or ".2026v1" never is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kTemporaryMarker = ".~vlt-";
inline constexpr std::size_t kTemporaryLetters = 6;

// Whether the folder entry `entry` is a temporary file of the file named `base`.
bool IsTemporaryName(std::string_view entry, std::string_view base);

// `path` followed by the marker: the six letters come after it.
std::string TemporaryPrefix(const std::string& path);

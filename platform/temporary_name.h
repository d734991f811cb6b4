// How a shared file's temporary files are named on every system: the file's
// own name, a dot and six letters or digits. A folder entry of that shape
// beside the file is a leftover of an interrupted save.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kTemporaryLetters = 6;

// Whether the folder entry `entry` is a temporary file of the file named `base`.
bool IsTemporaryName(std::string_view entry, std::string_view base);

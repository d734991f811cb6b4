// Text drop files as lines: LF or CR LF line ends, the last line with or
// without one, and the numbers they hold.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

std::vector<std::string_view> SplitLines(std::string_view text);

std::string_view TrimSpaces(std::string_view text);

enum class NumberRead { Ok, NotANumber, OutOfRange };

// A decimal int with an optional minus sign; spaces around it are allowed.
NumberRead ReadInt(std::string_view text, int* value);

// Line `number` (1-based) as an int, or nothing when it is missing or no number.
std::optional<int> LineAsInt(const std::vector<std::string_view>& lines, std::size_t number);

// True when the last part of `path` ("/" or "\" separators) is `name` in any
// letter case.
bool NamesFile(std::string_view path, std::string_view name);

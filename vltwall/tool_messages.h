// What every vltwall command shares: its words to the sysop on standard
// error, and the native path of a file in the wall's data folder.
#pragma once

#include <string>
#include <string_view>

#include "common/short_string.h"

inline constexpr int kToolFileProblem = 1;
inline constexpr int kToolUsageProblem = 2;

void ToolSay(std::string_view text);
// Says "vltwall: TEXT" and returns `code`, the command's exit code.
int ToolFail(int code, const std::string& text);
// `name` in the data folder, found in any letter case; the stored form where
// it cannot be resolved (for the message that follows).
std::string DataFile(const ShortString& dataPath, std::string_view name);

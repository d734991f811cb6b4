// The programs' version, as the build names it (the project's version in
// CMakeLists.txt), for --version.
#pragma once

#include <string_view>

inline constexpr std::string_view kProgramVersion = VELTRIN_VERSION;

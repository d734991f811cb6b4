// vltsetup's command line: it takes no parameters, only --help and --version.
// Pure; anything else is refused before the configuration file is touched.
#pragma once

#include <string>
#include <vector>

enum class SetupRequest { Edit, Help, Version, Refused };

struct SetupCommandLine {
  SetupRequest request = SetupRequest::Edit;
  std::string problem;  // for Refused: what was not understood
};

// `args` are the words after the program's name.
SetupCommandLine ParseSetupCommandLine(const std::vector<std::string>& args);

std::string SetupHelp();
std::string SetupVersion();

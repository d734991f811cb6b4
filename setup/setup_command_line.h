// vltsetup's command line: no words opens the form; --init lays out a door
// folder, --print lists the settings; --help and --version answer. Pure;
// anything else is refused before the configuration file is touched.
#pragma once

#include <string>
#include <vector>

enum class SetupRequest { Edit, Init, Print, Help, Version, Refused };

struct SetupCommandLine {
  SetupRequest request = SetupRequest::Edit;
  std::string folder;   // for Init and Print: the door's folder; empty: the current one
  std::string problem;  // for Refused: what was not understood
};

// `args` are the words after the program's name.
SetupCommandLine ParseSetupCommandLine(const std::vector<std::string>& args);

std::string SetupHelp();
std::string SetupVersion();

// The usage line shown with a refusal.
inline constexpr const char* kSetupUsage =
    "usage: vltsetup [--init [FOLDER] | --print [FOLDER] | --help | --version]";

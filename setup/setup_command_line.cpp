// Reading vltsetup's command line.
#include "setup/setup_command_line.h"

#include "common/program_version.h"

SetupCommandLine ParseSetupCommandLine(const std::vector<std::string>& args) {
  SetupCommandLine parsed;
  for (const std::string& word : args) {
    if (word == "--help" || word == "-h") {
      parsed.request = SetupRequest::Help;
    } else if (word == "--version") {
      if (parsed.request != SetupRequest::Help) parsed.request = SetupRequest::Version;
    } else {
      parsed.request = SetupRequest::Refused;
      parsed.problem = word.starts_with("-") ? "unknown option \"" + word + "\""
                                             : "vltsetup takes no parameter (\"" + word + "\")";
      return parsed;
    }
  }
  return parsed;
}

std::string SetupHelp() {
  return "usage: vltsetup [--help | --version]\n"
         "Edits VLTLINER.CFG in the current folder, the layout and settings of the veltrin\n"
         "door, on a full-screen form (80 x 24 or larger); creates it with the defaults\n"
         "when it is missing.\n"
         "  --help     show this and exit\n"
         "  --version  show the version and exit\n";
}

std::string SetupVersion() {
  return std::string("vltsetup ").append(kProgramVersion).append("\n");
}

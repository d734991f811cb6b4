// vltnet's command line: [--data DIR] export|import|status, --help,
// --version. Pure: nothing here opens or prints anything.
#pragma once

#include <string>
#include <vector>

enum class NetCommand { None, Export, Import, Status };

struct NetOptions {
  NetCommand command = NetCommand::None;
  std::string dataFolder;  // --data DIR; empty: the folder VLTLINER.CFG names
  bool help = false;
  bool version = false;
};

struct NetCommandLine {
  NetOptions options;
  std::string problem;  // empty when understood
};

// `args` are the words after the program's name.
NetCommandLine ParseNetCommandLine(const std::vector<std::string>& args);

std::string NetToolHelp();
std::string NetToolVersion();

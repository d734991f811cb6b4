// vltwall's command line: options, one command and its words. Pure: nothing
// here opens or prints anything.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class WallCommand { None, List, Remove, History, Html, Backup, Restore };

struct WallToolOptions {
  WallCommand command = WallCommand::None;
  std::string dataFolder;         // --data DIR; empty: the folder VLTLINER.CFG names
  bool plain = false;             // --plain: no colours
  std::vector<std::size_t> slots;  // remove: slot numbers as given, each once
  std::string htmlFile;           // html: the page's file; empty: standard output
  std::string archiveFile;        // backup, restore: the archive
  bool help = false;
  bool version = false;
};

struct WallToolCommandLine {
  WallToolOptions options;
  std::string problem;  // empty when understood
};

// `args` are the words after the program's name.
WallToolCommandLine ParseWallToolCommandLine(const std::vector<std::string>& args);

std::string WallToolHelp();
std::string WallToolVersion();

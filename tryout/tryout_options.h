// The try-out host's command line. Nothing here opens or starts anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TryoutOptions {
  std::string listenAddress = "127.0.0.1";  // loopback unless the sysop says otherwise
  uint16_t port = 2323;                     // 0: any free port, told on the console
  std::string name = "Terry Tryout";
  std::string handle = "Tryout";
  std::string board = "tryout-board";
  std::string door;  // empty: the veltrin installed or built beside this program
  std::string charset = "auto";  // auto (ask the client's terminal type), cp437 or utf8
  uint16_t rate = 38400;  // the caller's bits a second, as the drop files tell the door
  bool once = false;
  bool help = false;
  bool version = false;
};

struct OptionsParse {
  TryoutOptions options;
  std::string problem;  // empty when the command line was understood
};

OptionsParse ParseTryoutOptions(const std::vector<std::string>& args);

// The lines --help and a bad command line show.
std::string TryoutUsage();

// What --version prints.
std::string TryoutVersion();

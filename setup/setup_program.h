// vltsetup from start to end: the terminal check, the configuration file, the
// form drawn, then the fields edited in an endless cycle until the sysop
// leaves through the exit dialogue or Ctrl-C.
#pragma once

#include <string>
#include <vector>

// `args` are the words after the program's name: --help and --version are
// answered without touching any file, anything else is refused.
[[noreturn]] void RunSetup(const std::vector<std::string>& args);

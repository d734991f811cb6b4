// vltsetup: the sysop's full-screen editor for "VLTLINER.CFG". It takes no
// parameters, only --help and --version.
#include <string>
#include <vector>

#include "setup/setup_program.h"

int main(int argc, char** argv) {
  RunSetup(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

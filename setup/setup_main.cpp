// vltsetup: the sysop's full-screen editor for "VLTLINER.CFG". It takes no
// command-line parameters.
#include "setup/setup_program.h"

int main() {
  RunSetup();
}

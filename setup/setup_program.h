// vltsetup from start to end: the terminal check, the configuration file, the
// form drawn, then the fields edited in an endless cycle until the sysop
// leaves through the exit dialogue or Ctrl-C.
#pragma once

[[noreturn]] void RunSetup();

// The door's command line for each BBS host, as `vltsetup --init` prints it
// once the door's folder is laid out: the real folder and the real door in
// place of the words a sysop would otherwise fill in by hand.
#pragma once

#include <string>
#include <string_view>

// One line per host, each "HOST  how that host starts the door", with
// `doorFolder` as the door's folder (where the host starts it) and `door` as
// the program's path. Host codes such as %f stay as the host reads them.
std::string HostCommandLines(std::string_view doorFolder, std::string_view door);

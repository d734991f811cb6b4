// Where the try-out host finds the door and the demo screen: beside itself
// when installed (bin/veltrin, share/veltrin/LINESCRN.ANS); when it runs from
// the build tree it was built in, the door built with it and the source
// tree's screen.
#pragma once

#include <string>

// `explicitDoor` when given; else bin/veltrin beside this program, or the door
// built with it when this is the built copy. Empty when none is executable.
std::string FindDoor(const std::string& explicitDoor);

// The demo background screen, or empty when it is in neither place.
std::string FindDemoScreen();

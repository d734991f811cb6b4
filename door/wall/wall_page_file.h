// The door's copy of the wall as a web page (--html FILE): written again after
// each saved liner. A page that cannot be written costs a log line, never the
// visit, and the caller sees nothing of it.
#pragma once

struct DoorState;

// Replaces state.htmlFile (when set) with the wall as it is now.
void WriteWallPageFile(const DoorState& state);

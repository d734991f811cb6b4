// The door's copy of the wall as a web page (--html FILE): written again after
// each saved liner. A page that cannot be written costs a log line, never the
// visit, and the caller sees nothing of it.
#pragma once

struct DoorState;

// Largest background screen drawn into the page; art past it is left off.
inline constexpr unsigned kPageBackgroundLimit = 1 << 20;

// Replaces state.htmlFile (when set) with the wall as it is now.
void WriteWallPageFile(const DoorState& state);

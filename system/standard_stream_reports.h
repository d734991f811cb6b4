// What each system's body reports and does for the standard streams, for the
// rule in standard_streams.cpp: whether one was left closed (missing), and the
// null device put in its place, opened for writing or for reading only.
#pragma once

// `fd` 0, 1 or 2: standard input, output or error.
bool StandardStreamMissing(int fd);
void HoldWithNullDevice(int fd, bool forWriting);

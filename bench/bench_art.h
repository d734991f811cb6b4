// A background screen for the benchmark's full wall: 25 rows of block art
// built the way ANSI editors save it (colour changes every few cells, shading
// characters, cursor-forward runs for gaps, CR LF line ends, a Ctrl-Z and a
// SAUCE record after the picture), so the door reads and sends as much as a
// real board's screen makes it.
#pragma once

#include <string>

std::string BenchBackgroundArt(int rows);

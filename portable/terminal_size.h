// A terminal's size in character cells, as the system reports it and the
// editor's form and text screen measure themselves against.
#pragma once

struct TerminalSize {
  int cols = 0;
  int rows = 0;
};

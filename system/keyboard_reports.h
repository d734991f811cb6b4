// What each system's body does and reports when the sysop's keyboard opens,
// for the rule in keyboard_open.cpp: whether the keyboard is a terminal (then
// made raw, and put back on the way out) and whether it shows Unicode.
#pragma once

struct KeyboardStart {
  bool isTerminal = false;    // a terminal or console, now in raw mode
  bool showsUnicode = false;  // characters typed there may lie outside ASCII
};

// Readies the keyboard on `fd` as its system needs; `readable` false is a
// keyboard nothing will come from, for which no reader is started.
KeyboardStart StartKeyboard(int fd, bool readable);

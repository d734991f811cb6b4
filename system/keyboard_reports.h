// What each system's body does and reports when the sysop's keyboard opens,
// for the rule in keyboard_open.cpp: whether the keyboard is a terminal, then
// made raw (and put back on the way out).
#pragma once

// Readies the keyboard on `fd` as its system needs, and says whether it is a
// terminal; `readable` false is a keyboard nothing will come from, for which
// no reader is started.
bool StartKeyboard(int fd, bool readable);

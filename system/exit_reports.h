// What each system's body does and reports for the program's end, for the
// rules in program_end.cpp: the last words, the bytes written whole to a
// descriptor, an interrupted write resumed and a full one given about a
// second, never acted on (the program is already on its way out); and a
// Ctrl-C that came.
#pragma once

#include <string_view>

void WriteLastWords(int fd, std::string_view bytes);

// Puts back every terminal setting the program changed, as the system keeps
// them (restore_table.h), and what else of the host's the system lent it.
void PutBackTerminals();

// True once for each Ctrl-C (SIGINT, Ctrl-Break) that came and is not held
// back for later (HoldInterrupts, where the system has it).
bool TakeInterrupt();

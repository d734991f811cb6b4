// What each system's body does for the program's last words, for the rules in
// program_end.cpp: the bytes written whole to a descriptor, an interrupted
// write resumed and a full one given about a second, never acted on (the
// program is already on its way out).
#pragma once

#include <string_view>

void WriteLastWords(int fd, std::string_view bytes);

// What each system's body does to open a DOS-named file, for the rules in
// dos_files.cpp: the name found as the system finds it (in any letter case)
// and opened as a regular file, never waiting.
#pragma once

#include <string>
#include <string_view>

// The file `dosPath` names, opened for reading, or for reading and writing:
// the descriptor, and the native path opened in *opened where one is given;
// -1 with errno where it cannot be opened so.
int OpenDosFile(std::string_view dosPath, bool forWriting, std::string* opened);

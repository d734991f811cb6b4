// A whole small file read into memory without ending the program: for the
// pages and listings built from the wall's files, where a failure is reported
// by the caller of this, not acted on here.
#pragma once

#include <cstddef>
#include <string>

// Reads at most `limitBytes` of the regular file at the native `path` (never
// through a link at its last name, never waiting on a FIFO). 0, or the errno.
int ReadWholeFile(const std::string& path, std::size_t limitBytes, std::string* bytes);

// A file opened for appending (shared_files.h's OpenForAppend) together with
// what the one look that found it a regular file said of it, so a caller that
// needs its size asks nothing more.
#pragma once

#include <sys/stat.h>

#include <string>

// OpenForAppend's descriptor, and fstat's answer for it in *seen.
int OpenForAppendSeen(const std::string& path, struct stat* seen);

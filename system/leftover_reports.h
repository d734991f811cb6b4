// What each system's body reports of a folder for the rule in
// stale_temporaries.cpp: the names beside a path, whether one of them is a
// regular file itself, and the removal of one.
#pragma once

#include <string>
#include <vector>

// The names of the entries in the folder of `path`, each as the folder lists
// it; none where the folder cannot be read.
std::vector<std::string> NamesBeside(const std::string& path);

// Whether `path` names a regular file itself: no folder, no device, and on a
// system with links no link, whatever it points to.
bool IsRegularFileItself(const std::string& path);

// Removes the file at `path`; one that cannot be removed is left.
void RemoveLeftover(const std::string& path);

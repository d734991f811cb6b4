// What each system's body reports of a folder for the rule in
// stale_temporaries.cpp: the regular files beside a path whose names begin a
// given way, and the removal of one of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The regular files in the folder of `path` whose names begin with the name
// of `path` followed by `nameTail`, each as BesidePath writes it.
std::vector<std::string> RegularFilesBesideNamed(const std::string& path,
                                                 std::string_view nameTail);

// Removes the file at `path`; one that cannot be removed is left.
void RemoveLeftover(const std::string& path);

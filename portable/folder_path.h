// A folder's path as a sysop writes it: no closing separator and no closing
// "." ("/bbs/door/." and "/bbs/door/" are "/bbs/door"), the root ("/",
// "C:\") kept whole. Either separator counts, as on every system a path
// may come from.
#pragma once

#include <string>

std::string TidiedFolderPath(std::string path);

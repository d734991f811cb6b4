// Files this program creates in a shared data folder take the folder's group,
// as the folder's setgid bit would give them, so nodes whose users have other
// primary groups but share the folder's can all use them.
#pragma once

#include <string>

// Gives the open `fd` (at `path`) the group of the folder that holds it. The
// kernel refuses a group this user is not in; the file then keeps its own.
void TakeFolderGroup(int fd, const std::string& path);

// open(2) with `flags` (O_CREAT among them, mode 0666 less the umask), telling
// a file it made from one that was there: only a new one takes the folder's
// group. -1 with errno.
int OpenOrCreate(const std::string& path, int flags);

// What each system's body says when it closes a descriptor, for the rules
// that decide what a failed close means for each kind of file
// (descriptor_close.cpp, log_file.cpp, file_writes.cpp).
#pragma once

// Closes `fd`: 0, or the errno of a failed close; EINTR where a signal cut
// the close short, the descriptor being gone all the same.
int CloseDescriptor(int fd);

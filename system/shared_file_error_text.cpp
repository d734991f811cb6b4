// The words for a shared file's failure, the same on every system. Apart from
// the error report that ends the program, since the log uses them too and the
// report itself is logged.
#include <cerrno>
#include <cstring>

#include "system/shared_files.h"

const char* SharedFileErrorText(int err) {
  if (err == kNotRegularFile) return "Not a regular file";
  if (err == ETIMEDOUT) return "Lock not released in time";
  return std::strerror(err);
}

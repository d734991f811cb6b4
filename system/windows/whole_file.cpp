// Reading a whole file on Windows: opened as a shared data file is, read to
// its end or the limit, closed.
#include "system/whole_file.h"

#include <algorithm>
#include <cerrno>

#include "system/shared_files.h"
#include "system/windows/handles.h"

int ReadWholeFile(const std::string& path, std::size_t limitBytes, std::string* bytes) {
  bytes->clear();
  int fd = OpenRegularFile(path, false);
  if (fd < 0) return errno;
  char buffer[16384];
  while (bytes->size() < limitBytes) {
    DWORD want = static_cast<DWORD>(std::min(sizeof buffer, limitBytes - bytes->size()));
    DWORD got = 0;
    if (!ReadFile(HandleOf(fd), buffer, want, &got, nullptr)) {
      DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) break;
      CloseShared(fd);
      return ErrnoOf(error);
    }
    if (got == 0) break;
    bytes->append(buffer, got);
  }
  CloseShared(fd);
  return 0;
}

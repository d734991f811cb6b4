// New files in a shared folder and their group (see created_files.h).
#include "system/linux/created_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/linux/folder_of.h"

namespace {

constexpr int kCreateRaces = 8;  // removed and made again meanwhile, in a row

}  // namespace

void TakeFolderGroup(int fd, const std::string& path) {
  struct stat folder {};
  struct stat mine {};
  if (stat(FolderOf(path).c_str(), &folder) != 0 || fstat(fd, &mine) != 0) return;
  if (mine.st_gid != folder.st_gid) (void)fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
}

int OpenOrCreate(const std::string& path, int flags) {
  for (int tries = 0; tries < kCreateRaces; ++tries) {
    int fd;
    do {
      fd = open(path.c_str(), flags & ~O_CREAT);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != ENOENT) return fd;
    fd = open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      TakeFolderGroup(fd, path);
      return fd;
    }
    if (errno != EEXIST && errno != EINTR) return -1;  // EEXIST: another node made it: open it
  }
  errno = EAGAIN;
  return -1;
}

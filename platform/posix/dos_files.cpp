// DOS-named files on a Linux file system: "\" read as "/" at the moment of
// opening, a case-blind match for the file's own name, whole-record reads,
// and whole-file rewrites that a crash can never leave torn. Any failure that
// is not "cannot be opened" ends the program with the file's name and errno.
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/ascii_case.h"
#include "platform/program_exit.h"
#include "platform/write_all.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// "dir/" (kept as written, so the result stays relative when the name was) or "".
std::string FolderPart(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FolderToOpen(const std::string& folderPart) {
  return folderPart.empty() ? std::string(".") : folderPart;
}

// Of several case-blind matches the smallest name wins, so the choice never
// depends on the order the folder happens to list them in.
std::string CaseBlindMatch(const std::string& folderPart, std::string_view name) {
  DIR* dir = opendir(FolderToOpen(folderPart).c_str());
  if (dir == nullptr) return std::string();
  std::string best;
  while (dirent* entry = readdir(dir)) {
    std::string_view candidate(entry->d_name);
    if (!SameIgnoringAsciiCase(candidate, name)) continue;
    if (best.empty() || candidate < best) best = candidate;
  }
  closedir(dir);
  return best;
}

// A folder opens for reading on Linux, but it is no file: the program is told
// that the file cannot be opened.
int OpenResolved(std::string_view dosPath, int flags) {
  std::string path = ResolveExistingPath(dosPath);
  if (path.empty()) return -1;
  int fd;
  do {
    fd = open(path.c_str(), flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  struct stat st {};
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The temporary file is removed before the report, so a failed rewrite leaves
// only the old file behind.
[[noreturn]] void AbandonTemporary(const std::string& tempPath, int fd, std::string_view name,
                                   int err) {
  if (fd >= 0) close(fd);
  unlink(tempPath.c_str());
  IoErrorExit(name, err);
}

void SyncFolder(const std::string& folder, std::string_view name) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) IoErrorExit(name, errno);
  if (fsync(fd) != 0) {
    int err = errno;
    close(fd);
    IoErrorExit(name, err);
  }
  close(fd);
}

}  // namespace

std::string NativePath(std::string_view dosPath) {
  std::string path(dosPath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string ResolveExistingPath(std::string_view dosPath) {
  std::string path = NativePath(dosPath);
  if (path.empty() || Exists(path)) return path;
  std::string folder = FolderPart(path);
  std::string_view name = std::string_view(path).substr(folder.size());
  if (name.empty()) return path;
  std::string match = CaseBlindMatch(folder, name);
  return match.empty() ? path : folder + match;
}

int OpenReadWrite(std::string_view dosPath) {
  return OpenResolved(dosPath, O_RDWR);
}

int OpenReadOnly(std::string_view dosPath) {
  return OpenResolved(dosPath, O_RDONLY);
}

void ReadWholeRecord(int fd, std::span<uint8_t> buffer, std::string_view fileName) {
  std::size_t got = 0;
  while (got < buffer.size()) {
    ssize_t n = pread(fd, buffer.data() + got, buffer.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) {
      ActOnInterrupt();
      continue;
    }
    if (n < 0) IoErrorExit(fileName, errno);
    if (n == 0) ShortRecordExit(fileName);
    got += static_cast<std::size_t>(n);
  }
}

std::size_t ReadSome(int fd, std::span<uint8_t> buffer, std::string_view fileName) {
  for (;;) {
    ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) IoErrorExit(fileName, errno);
    ActOnInterrupt();
  }
}

void CloseFile(int fd, std::string_view fileName) {
  // On Linux the descriptor is gone even when close reports EINTR.
  if (close(fd) != 0 && errno != EINTR) IoErrorExit(fileName, errno);
}

void ReplaceFile(std::string_view dosPath, std::span<const uint8_t> bytes) {
  std::string path = ResolveExistingPath(dosPath);
  struct stat old {};
  bool exists = stat(path.c_str(), &old) == 0;
  if (exists && access(path.c_str(), W_OK) != 0) IoErrorExit(dosPath, EACCES);
  mode_t mode = exists ? (old.st_mode & 07777) : (0644 & ~CurrentUmask());

  // 1. The new content goes to a temporary file beside the old one (same file
  //    system, so the rename below is atomic).
  std::string tempPath = path + ".XXXXXX";
  int fd = mkstemp(tempPath.data());
  if (fd < 0) IoErrorExit(dosPath, errno);
  std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  int err = WriteAll(WriteTarget{fd, false, false}, content);
  if (err != 0) AbandonTemporary(tempPath, fd, dosPath, err);
  if (fchmod(fd, mode) != 0) AbandonTemporary(tempPath, fd, dosPath, errno);
  // 2. It reaches the disk before it takes the old name.
  if (fsync(fd) != 0) AbandonTemporary(tempPath, fd, dosPath, errno);
  if (close(fd) != 0) AbandonTemporary(tempPath, -1, dosPath, errno);
  // 3. The rename swaps old for new in one step.
  if (rename(tempPath.c_str(), path.c_str()) != 0) AbandonTemporary(tempPath, -1, dosPath, errno);
  // 4. The folder's entry is flushed so the swap survives a power loss.
  SyncFolder(FolderToOpen(FolderPart(path)), dosPath);
}

int LockExclusive(std::string_view dosLockPath) {
  std::string path = ResolveExistingPath(dosLockPath);
  int fd;
  do {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) IoErrorExit(dosLockPath, errno);
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) IoErrorExit(dosLockPath, errno);
    ActOnInterrupt();
  }
  return fd;
}

void Unlock(int lockFd) {
  if (lockFd >= 0) close(lockFd);
}

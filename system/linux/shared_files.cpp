// The shared data folder's files on POSIX systems: link checks by owner,
// non-blocking opens of regular files, flock plus OFD locks with a bounded,
// hang-up-aware wait, and atomic or in-place rewrites.
#include "system/shared_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "system/linux/append_open.h"
#include "system/linux/created_files.h"
#include "system/linux/exit_internals.h"
#include "system/file_write_reports.h"
#include "system/folder_reports.h"
#include "system/leftover_reports.h"
#include "system/linux/folder_of.h"
#include "system/lock_reports.h"
#include "system/program_exit.h"
#include "portable/temporary_name.h"
#include "system/write_all.h"

namespace {

constexpr int kMaxLinks = 8;
constexpr std::string_view kMkstempLetters = "XXXXXX";
static_assert(kMkstempLetters.size() == kTemporaryLetters);

bool LinkTrusted(const std::string& path, const struct stat& link) {
  if (link.st_uid == geteuid()) return true;
  struct stat folder {};
  return stat(FolderOf(path).c_str(), &folder) == 0 && folder.st_uid == link.st_uid;
}

mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// While a lock is waited for, the lock calls themselves block, so the lock
// comes the moment its holder lets go. A repeating timer interrupts the block
// every kLockCheckMs (its handler does nothing, and like every handler of the
// door it is installed without SA_RESTART) so the wait can look at the caller
// and the deadline; SIGHUP and SIGTERM interrupt it at once.
void LockCheckTick(int) {}

struct LockCheckTimer {
  struct sigaction previous {};
};

void StartLockChecks(LockCheckTimer& timer) {
  struct sigaction action {};
  action.sa_handler = LockCheckTick;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGALRM, &action, &timer.previous);
  itimerval every{};
  every.it_interval.tv_usec = kLockCheckMs * 1000;
  every.it_value = every.it_interval;
  setitimer(ITIMER_REAL, &every, nullptr);
}

// Disarms the timer before the door's own SIGALRM handler comes back, so no
// tick of the wait can reach it.
void StopLockChecks(LockCheckTimer& timer) {
  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &timer.previous, nullptr);
}

// The fcntl half of the lock over the whole file, asked for with `command`
// (waiting or not).
bool OfdWriteLock(int fd, int command) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  return fcntl(fd, command, &range) == 0;
}

// Waited for: false with errno EINTR when a tick or a signal cut the wait short.
bool WaitOfdLock(int fd) {
  return OfdWriteLock(fd, F_OFD_SETLKW);
}

// `fd` when it is open on a regular file (what fstat said of it in *seen);
// otherwise it is closed and -1 comes back with errno saying what it was.
int KeepIfRegular(int fd, struct stat* seen = nullptr) {
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (seen != nullptr) *seen = st;
    return fd;
  }
  bool folder = S_ISDIR(st.st_mode);
  close(fd);
  errno = folder ? EISDIR : kNotRegularFile;
  return -1;
}

int OpenLockFile(const std::string& lockPath, bool* writable) {
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = OpenOrCreate(lockPath, O_RDWR | O_CREAT | flags);
  *writable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = open(lockPath.c_str(), O_RDONLY | flags);
  return KeepIfRegular(fd);
}

// Ctrl-C waits while a temporary file exists, so it is never left behind.
struct HeldInterrupt {
  sigset_t previous;
};

HeldInterrupt HoldInterrupt() {
  HeldInterrupt held;
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, &held.previous);
  HoldInterrupts(true);  // one that came just before waits too
  return held;
}

void ReleaseInterrupt(const HeldInterrupt& held) {
  HoldInterrupts(false);
  sigprocmask(SIG_SETMASK, &held.previous, nullptr);
  ActOnInterrupt();
}

int AbandonTemporary(const std::string& tempPath, int fd, int err, const HeldInterrupt& held) {
  if (fd >= 0) close(fd);
  unlink(tempPath.c_str());
  ReleaseInterrupt(held);
  return err != 0 ? err : EIO;
}

// Mode and group as the old file had them, so the other users sharing it keep
// their access; a new file gets what the umask allows.
// `mine` is what the new file's own check found of it.
int TakeOwnership(int fd, const std::string& path, bool exists, const struct stat& old,
                  const struct stat& mine) {
  if (!exists) {
    TakeFolderGroup(fd, path);
    return fchmod(fd, 0666 & ~CurrentUmask()) == 0 ? 0 : errno;
  }
  if (mine.st_gid != old.st_gid && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    return EPERM;
  }
  return fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

// The temporary file holds exactly what was written: a write that counted
// bytes it never stored (a failing disk or network file system) is a failed
// save, never a short wall. What the file is comes back in *st.
int CheckWrittenSize(int fd, std::size_t size, struct stat* st) {
  if (fstat(fd, st) != 0) return errno;
  return static_cast<std::size_t>(st->st_size) == size ? 0 : EIO;
}

// Best effort: a file system that cannot flush folders (EINVAL) or whose
// flush fails leaves the entry to its own schedule.
void SyncFolder(const std::string& path) {
  FlushFolderOf(path);
}

}  // namespace

int ResolveSharedLinks(const std::string& path, std::string* resolved) {
  std::string at = path;
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *resolved = at;
      return 0;
    }
    if (!LinkTrusted(at, st)) return EACCES;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = readlink(at.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    target.resize(static_cast<std::size_t>(n));
    at = (target.empty() || target[0] == '/') ? target : FolderOf(at) + "/" + target;
  }
  return ELOOP;
}

std::size_t FolderPartSize(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

int OpenRegularFile(const std::string& path, bool forWriting) {
  int flags = (forWriting ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd;
  do {
    fd = open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  return KeepIfRegular(fd);
}

LockTarget OpenLockTarget(const std::string& lockPath) {
  LockTarget target;
  target.fd = OpenLockFile(lockPath, &target.writable);
  target.ownsFd = true;
  return target;
}

LockTarget LockTargetOn(int fd) {
  return LockTarget{fd, true, false};
}

namespace {

LockCheckTimer gLockChecks;

// The fcntl half when another holds it: EAGAIN, or EACCES on some systems.
bool HeldElsewhere(int err) {
  return err == EWOULDBLOCK || err == EAGAIN || err == EACCES;
}

}  // namespace

void BeginLockWait() {
  StartLockChecks(gLockChecks);
}

void EndLockWait() {
  StopLockChecks(gLockChecks);
}

// Both locks without waiting, with the same fallbacks as the wait below.
LockStep TakeLockAtOnce(const LockTarget& target, LockProgress& progress) {
  if (flock(target.fd, LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK || errno == EINTR ? LockStep{} : LockStep{false, errno};
  }
  progress.firstPartHeld = true;
  if (!target.writable) return LockStep{true, 0};
  if (OfdWriteLock(target.fd, F_OFD_SETLK)) return LockStep{true, 0};
  return HeldElsewhere(errno) || errno == EINTR ? LockStep{} : LockStep{true, 0};
}

// Both locks: a descriptor open only for reading takes the flock alone (an
// fcntl write lock needs write access), and so does a file system without
// fcntl locks. The repeating check timer cuts each blocked call short.
LockStep BlockTowardLock(const LockTarget& target, LockProgress& progress, int) {
  if (!progress.firstPartHeld) {
    if (flock(target.fd, LOCK_EX) != 0) return errno == EINTR ? LockStep{} : LockStep{false, errno};
    progress.firstPartHeld = true;
  }
  if (!target.writable || WaitOfdLock(target.fd)) return LockStep{true, 0};
  return errno == EINTR ? LockStep{} : LockStep{true, 0};
}

// Both locks; closing the lock's own descriptor drops both as well.
void UnlockInPlace(int fd) {
  struct flock range {};
  range.l_type = F_UNLCK;
  range.l_whence = SEEK_SET;
  fcntl(fd, F_OFD_SETLK, &range);
  flock(fd, LOCK_UN);
}

int ReplaceSharedFile(const std::string& path, std::span<const uint8_t> bytes) {
  struct stat old {};
  bool exists = lstat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return S_ISDIR(old.st_mode) ? EISDIR : kNotRegularFile;
  if (exists && !FileWritable(path)) return EACCES;

  HeldInterrupt held = HoldInterrupt();
  // 1. The new content goes to a temporary file beside the old one (same file
  //    system, so the rename below is atomic).
  std::string tempPath = TemporaryPrefix(path) + std::string(kMkstempLetters);
  int fd = mkostemp(tempPath.data(), O_CLOEXEC);
  if (fd < 0) {
    int err = errno;
    ReleaseInterrupt(held);
    return err;
  }
  std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  int err = WriteAll(WriteTarget{fd, false, false}, content);
  struct stat mine {};
  if (err == 0) err = CheckWrittenSize(fd, bytes.size(), &mine);
  // 2. Mode and group first, then the bytes reach the disk before they take
  //    the old name.
  if (err == 0) err = TakeOwnership(fd, path, exists, old, mine);
  if (err == 0 && fsync(fd) != 0) err = errno;
  if (err != 0) return AbandonTemporary(tempPath, fd, err, held);
  if (close(fd) != 0) return AbandonTemporary(tempPath, -1, errno, held);
  // 3. The rename swaps old for new in one step.
  if (rename(tempPath.c_str(), path.c_str()) != 0) {
    return AbandonTemporary(tempPath, -1, errno, held);
  }
  ReleaseInterrupt(held);
  // 4. The folder's entry is flushed so the swap survives a power loss. The
  //    rename has already put the new content in place for every reader, so a
  //    flush that fails does not make the save a failure.
  SyncFolder(path);
  return 0;
}

OpenedInPlace OpenInPlace(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return OpenedInPlace{-1, 0, errno};
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return OpenedInPlace{-1, 0, kNotRegularFile};
  }
  return OpenedInPlace{fd, static_cast<uint64_t>(st.st_size), 0};
}

WroteSome WriteSomeAt(int fd, std::span<const uint8_t> bytes, uint64_t offset) {
  ssize_t n = pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
  if (n < 0) return WroteSome{0, errno};
  return WroteSome{static_cast<std::size_t>(n), 0};
}

int CutFileAt(int fd, uint64_t size) {
  return ftruncate(fd, static_cast<off_t>(size)) != 0 ? errno : 0;
}

int FlushFile(int fd) {
  return fsync(fd) != 0 ? errno : 0;
}

// The folder's entries are read straight into a buffer on the stack: a save
// lists the folder each time, and a directory stream would allocate 32 KiB
// and look at the folder first for that.
std::vector<std::string> NamesBeside(const std::string& path) {
  std::vector<std::string> names;
  int dir = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (dir < 0) return names;
  alignas(dirent64) char entries[4096];
  for (ssize_t size; (size = getdents64(dir, entries, sizeof entries)) > 0;) {
    for (ssize_t at = 0; at < size;) {
      const dirent64* entry = reinterpret_cast<const dirent64*>(entries + at);
      names.emplace_back(entry->d_name);
      at += entry->d_reclen;
    }
  }
  close(dir);
  return names;
}

bool IsRegularFileItself(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RemoveLeftover(const std::string& path) {
  unlink(path.c_str());
}

bool FolderWritable(const std::string& path) {
  return faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool FileWritable(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool IsFileAt(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

int OpenForAppendSeen(const std::string& path, struct stat* seen) {
  int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  return KeepIfRegular(OpenOrCreate(path, flags), seen);
}

int OpenForAppend(const std::string& path) {
  return OpenForAppendSeen(path, nullptr);
}

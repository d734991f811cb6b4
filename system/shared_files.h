// Files in a data folder that several nodes, running as different users, share:
// links followed only when their owner may be trusted, regular files only and
// never waited on, a lock every writer can take, and saves that keep the
// file's mode and group. Every function reports failure as an errno value
// (0: done) and leaves the program running.
#pragma once

#include <cerrno>
#include <cstdint>
#include <span>
#include <string>

// The longest the lock is waited for unless the program sets another (the
// door's --lock-wait); a save itself takes milliseconds.
inline constexpr int kDefaultLockWaitMs = 5000;
void SetLockWaitMs(int ms);
int LockWaitMs();

// "Not a regular file" (a FIFO, a device, a socket): the code such a file
// gives, and the text to show for it.
inline constexpr int kNotRegularFile = EINVAL;
const char* SharedFileErrorText(int err);

// The file `path` names, its symlinks followed (at most 8) only where the
// link belongs to this program's user or to the owner of the folder that holds
// it, as the kernel's protected_symlinks rule has it. 0 and *resolved, which
// may not exist yet; EACCES for a link refused; ELOOP.
int ResolveSharedLinks(const std::string& path, std::string* resolved);

// `path` with its last name replaced by `name`: a file beside it.
std::string BesidePath(const std::string& path, const std::string& name);

// Opens a resolved path without following a link and without blocking,
// for reading or for reading and writing. -1 with errno: kNotRegularFile for
// anything but a regular file, EISDIR for a folder.
int OpenRegularFile(const std::string& path, bool forWriting);

// Reads what comes next from a file this layer opened, into `buffer`: the
// bytes read (0 at the end of the file) and 0, or the errno of a failed read.
struct SharedRead {
  std::size_t size = 0;
  int err = 0;
};
SharedRead ReadShared(int fd, std::span<char> buffer);

// Closes a descriptor this layer opened.
void CloseShared(int fd);

struct SharedLock {
  int fd = -1;
  bool ownsFd = false;  // a descriptor of the lock's own, closed by UnlockShared
};

// Takes the exclusive lock on the lock file `lockPath`: opened without
// following a link, created (0666 less the umask) only at that path, opened
// read-only where this user may not write it. Both flock and an fcntl
// open-file-description lock are taken (the latter where the file is open for
// writing), so older nodes on one machine and nodes on several machines over
// NFS exclude each other. Waits at most LockWaitMs(): 0, ETIMEDOUT, ECANCELED
// when the caller hung up meanwhile, or the errno of opening the file.
int LockSharedFile(const std::string& lockPath, SharedLock& lock);

// The same lock taken on a file already open for reading and writing (a wall
// that can only be rewritten in place locks itself).
int LockOpenFile(int fd, SharedLock& lock);

void UnlockShared(SharedLock& lock);

// Replaces the resolved file with `bytes` so that at any instant it holds
// either its old content or the new:
//   1. the bytes go to a new temporary file beside it ("NAME.~vlt-" and six
//      letters or digits),
//   2. which takes the old file's mode and group (a new file: 0666 less the
//      umask) and is flushed to disk,
//   3. then is renamed over the old name,
//   4. and the folder is flushed so the rename survives a power loss (best
//      effort: once renamed, the new content is what every reader sees).
// Ctrl-C is held off while the temporary file exists, a size limit is a write
// error (EFBIG), and any failure removes the temporary file. An existing file
// this user may not write is EACCES, never replaced; one whose group cannot be
// kept is EPERM.
int ReplaceSharedFile(const std::string& path, std::span<const uint8_t> bytes);

// Rewrites an existing file where it is: the bytes over the old ones from the
// start (nothing truncated first), anything past them cut, then flushed. Not
// crash-safe: for a folder where no temporary file can be made.
int RewriteInPlace(const std::string& path, std::span<const uint8_t> bytes);

// Removes the temporary files ReplaceSharedFile leaves when it is killed
// ("NAME.~vlt-" and six letters or digits beside `path`, no other name). Call
// under the lock, where no save is running.
void RemoveStaleTemporaries(const std::string& path);

// Whether this user may create and rename files in the folder of `path`, and
// whether it may write `path` itself.
bool FolderWritable(const std::string& path);
bool FileWritable(const std::string& path);

// Whether the open `fd` is the file that `path` names now (a rename since it
// was opened put another file there).
bool IsFileAt(int fd, const std::string& path);

// Whether anything (a link included) is at `path`.
bool PathExists(const std::string& path);

// Opens (creating it, as LockSharedFile would) and closes the lock file: 0 or
// the errno that would stop a lock.
int ProbeLockFile(const std::string& lockPath);

// Opens a resolved path for appending (a log), created 0666 less the umask
// when missing, never through a link, regular files only. -1 with errno.
int OpenForAppend(const std::string& path);

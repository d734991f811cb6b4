// The shared data folder's files on Windows. Every open shares reading,
// writing and deletion, because other nodes keep the wall open at their menus
// while one node saves. Locks are LockFileEx on a byte far past the end of the
// file: Windows locks are mandatory, and a lock on the data itself would make
// the other nodes' reads fail. A lock is waited for in the lock call, an
// overlapped request beside the wake event. Windows has no rule for trusting a link by its
// owner, so links are left to the system (creating one takes an
// administrator there) and ResolveSharedLinks changes nothing.
#include "system/shared_files.h"

#include <string_view>
#include <vector>

#include "system/file_write_reports.h"
#include "system/folder_reports.h"
#include "system/leftover_reports.h"
#include "system/lock_reports.h"
#include "system/program_exit.h"
#include "system/windows/handles.h"
#include "system/windows/replace_steps.h"
#include "system/windows/wake.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;  // the locked byte: 2^62 and more past the start

std::size_t LastSeparator(const std::string& path) {
  return path.find_last_of("\\/:");
}

std::string NameOf(const std::string& path) {
  std::size_t at = LastSeparator(path);
  return at == std::string::npos ? path : path.substr(at + 1);
}

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A handle on a file on disk, or -1 with errno saying what stood in its way.
int Open(const std::string& path, DWORD access, DWORD disposition,
         DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  HANDLE h = CreateFileA(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errno = IsFolder(path) ? EISDIR : ErrnoOf(GetLastError());
    return -1;
  }
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    errno = kNotRegularFile;
    return -1;
  }
  return FdOf(h);
}

// Lock files are opened for overlapped I/O, so that a lock request can be
// waited for beside the wake event and cancelled.
int OpenLockFile(const std::string& lockPath) {
  constexpr DWORD kOverlapped = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED;
  int fd = Open(lockPath, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, kOverlapped);
  if (fd < 0 && errno == EACCES) fd = Open(lockPath, GENERIC_READ, OPEN_EXISTING, kOverlapped);
  return fd;
}

// A second handle on an open file, for overlapped I/O, to take its lock
// through: the lock is the handle's, and its byte lies far past the data that
// the first handle reads and writes. Reading access is all a lock needs.
int OverlappedHandleOn(int fd) {
  HANDLE h = ReOpenFile(HandleOf(fd), GENERIC_READ, kShareAll, FILE_FLAG_OVERLAPPED);
  if (h == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return -1;
  }
  return FdOf(h);
}

OVERLAPPED LockedByte(HANDLE event) {
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  at.hEvent = event;
  return at;
}

bool LockAtOnce(HANDLE file) {
  OVERLAPPED byte = LockedByte(nullptr);
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &byte) != 0;
}

// Cancels a pending request and waits for its end, so that no lock is granted
// behind the door's back once it has stopped waiting: true when the request
// ended with the lock after all. A request the system never queued (Wine's)
// has nothing to cancel, and its event is never set.
bool WithdrawLockRequest(HANDLE file, OVERLAPPED& request) {
  bool cancelled = CancelIoEx(file, &request) != 0;
  if (!cancelled && WaitForSingleObject(request.hEvent, 0) != WAIT_OBJECT_0) return false;
  DWORD ignored = 0;
  return GetOverlappedResult(file, &request, &ignored, TRUE) != 0;
}

}  // namespace

int ResolveSharedLinks(const std::string& path, std::string* resolved) {
  *resolved = path;
  return 0;
}

std::size_t FolderPartSize(const std::string& path) {
  std::size_t at = LastSeparator(path);
  return at == std::string::npos ? 0 : at + 1;
}

// A rewrite cut short between its two renames has the old content under a
// kept name (replace_steps.h); until the next rewrite puts it back, that is
// the file, for opening and for asking after it alike.
int OpenRegularFile(const std::string& path, bool forWriting) {
  DWORD access = forWriting ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  return Open(CurrentPath(path), access, OPEN_EXISTING);
}

bool IsFileAt(int fd, const std::string& path) {
  int named = Open(CurrentPath(path), GENERIC_READ, OPEN_EXISTING);
  if (named < 0) return false;
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  bool same = GetFileInformationByHandle(HandleOf(fd), &a) &&
              GetFileInformationByHandle(HandleOf(named), &b) &&
              a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
              a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(HandleOf(named));
  return same;
}

LockTarget OpenLockTarget(const std::string& lockPath) {
  return LockTarget{OpenLockFile(lockPath), false, true};
}

LockTarget LockTargetOn(int fd) {
  return LockTarget{OverlappedHandleOn(fd), false, true};  // closing it drops the lock
}

// A refusal of any kind leaves the answer to the blocking request, which
// reports what the system says.
LockStep TakeLockAtOnce(const LockTarget& target, LockProgress&) {
  return LockStep{LockAtOnce(HandleOf(target.fd)), 0};
}

// The wake event is the layer's own; nothing else cuts a block short.
void BeginLockWait() {}
void EndLockWait() {}

// The lock asked for in the lock call itself: an overlapped request, waited
// on beside the wake event, so the lock comes the moment its holder lets go
// and Ctrl-C or a closing console ends the block. A block that ends without
// the lock withdraws the request (one granted meanwhile is kept). Wine never
// completes a pending lock request, so such a block also asks once without
// waiting: there the lock comes within a check of its release, on Windows at
// once.
LockStep BlockTowardLock(const LockTarget& target, LockProgress&, int msLeft) {
  HANDLE file = HandleOf(target.fd);
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (event == nullptr) return LockStep{false, ErrnoOf(GetLastError())};
  OVERLAPPED request = LockedByte(event);
  LockStep step;
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &request)) {
    step.taken = true;
  } else if (GetLastError() != ERROR_IO_PENDING) {
    step.err = ErrnoOf(GetLastError());
  } else {
    int blockMs = msLeft < kLockCheckMs ? msLeft : kLockCheckMs;
    DWORD ignored = 0;
    if (SleepOnHandles(&event, 1, blockMs) == WakeReason::Ready &&
        GetOverlappedResult(file, &request, &ignored, FALSE)) {
      step.taken = true;
    } else if (LockAtOnce(file)) {
      WithdrawLockRequest(file, request);  // it cannot be granted beside this lock
      step.taken = true;
    } else {
      step.taken = WithdrawLockRequest(file, request);
    }
  }
  CloseHandle(event);
  return step;
}

void UnlockInPlace(int fd) {
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  UnlockFileEx(HandleOf(fd), 0, 1, 0, &at);
}

int ReplaceSharedFile(const std::string& path, std::span<const uint8_t> bytes) {
  PutBackKeptOld(path);
  DWORD attributes = GetFileAttributesA(path.c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return EISDIR;
  if (exists && !FileWritable(path)) return EACCES;
  // Ctrl-C is only acted on at the layer's waits and writes, none of which
  // come while the temporary file exists; it is looked at once it is gone.
  std::string tempPath;
  int err = WriteTemporary(path, bytes, &tempPath);
  if (err == 0) err = SwapInTemporary(tempPath, path);
  ActOnInterrupt();
  return err;
}

OpenedInPlace OpenInPlace(const std::string& path) {
  int fd = Open(CurrentPath(path), GENERIC_WRITE, OPEN_EXISTING);
  if (fd < 0) return OpenedInPlace{-1, 0, errno};
  LARGE_INTEGER size{};
  bool sized = GetFileSizeEx(HandleOf(fd), &size) && size.QuadPart > 0;
  return OpenedInPlace{fd, sized ? static_cast<uint64_t>(size.QuadPart) : 0, 0};
}

WroteSome WriteSomeAt(int fd, std::span<const uint8_t> bytes, uint64_t offset) {
  OVERLAPPED at = AtOffset(offset);
  DWORD n = 0;
  if (!WriteFile(HandleOf(fd), bytes.data(), static_cast<DWORD>(bytes.size()), &n, &at)) {
    return WroteSome{0, ErrnoOf(GetLastError())};
  }
  return WroteSome{n, 0};
}

int CutFileAt(int fd, uint64_t size) {
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  HANDLE h = HandleOf(fd);
  if (!SetFilePointerEx(h, end, nullptr, FILE_BEGIN) || !SetEndOfFile(h)) {
    return ErrnoOf(GetLastError());
  }
  return 0;
}

int FlushFile(int fd) {
  return FlushFileBuffers(HandleOf(fd)) ? 0 : ErrnoOf(GetLastError());
}

std::vector<std::string> NamesBeside(const std::string& path) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry{};
  HANDLE search = FindFirstFileA(BesidePath(path, "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(entry.cFileName);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return names;
}

// The entry's own attributes: a link is not followed.
bool IsRegularFileItself(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void RemoveLeftover(const std::string& path) {
  DeleteFileA(path.c_str());
}

// Windows answers "may I" only by trying: a file that deletes itself on close.
bool FolderWritable(const std::string& path) {
  std::string probe = BesidePath(path, NameOf(path) + ".probe");
  HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  CloseHandle(h);
  return true;
}

bool FileWritable(const std::string& path) {
  std::string current = CurrentPath(path);
  DWORD attributes = GetFileAttributesA(current.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  HANDLE h = CreateFileA(current.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesA(CurrentPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Reading a log's attributes as well, for its size and identity.
int OpenForAppend(const std::string& path) {
  return Open(path, FILE_APPEND_DATA | SYNCHRONIZE | FILE_READ_ATTRIBUTES, OPEN_ALWAYS);
}

// The wall file's opening, the check at start of how it can be saved, and its
// locked rewrites: atomic where the folder allows, in place where only the
// file is writable.
#include "store/wall_file.h"

#include <cerrno>
#include <cstring>

#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"
#include "store/data_folder.h"

namespace {

constexpr std::string_view kMissingMessage = "\xFE Error while reading LiNEDATA.DAT";
constexpr std::string_view kCreatingMessage = "\xFE Creating NEW!\x07";

using WallBytes = std::array<uint8_t, kWallRecordSize>;

// A file this user may write is there, so whether it exists is asked only of
// a file that is not writable.
WallSaveMode ModeFor(const std::string& wallPath) {
  bool writable = FileWritable(wallPath);
  bool exists = writable || PathExists(wallPath);
  if (exists && !writable) return WallSaveMode::kNone;
  if (FolderWritable(wallPath)) return WallSaveMode::kAtomic;
  return exists ? WallSaveMode::kInPlace : WallSaveMode::kNone;
}

std::string LockPathFor(const std::string& wallPath) {
  return BesidePath(wallPath, std::string(kWallLockName));
}

// A node that could make no lock file (a folder it may not write) locks only
// the wall, and still excludes the others: every holder (WallHold) takes the
// wall's own lock after the lock file's.
constexpr int kReplacedWhileWaiting = 8;  // renames in a row before giving up

// A rename while the lock was awaited leaves it on the replaced file, so the
// file at the name is locked again.
int LockWallItself(const std::string& wallPath, WallHold& held, bool forWriting = true) {
  for (int tries = 0; tries < kReplacedWhileWaiting; ++tries) {
    int fd = OpenRegularFile(wallPath, forWriting);
    if (fd < 0) return errno == ENOENT ? 0 : errno;
    int err = LockOpenFile(fd, held.wallLock);
    if (err == 0 && IsFileAt(fd, wallPath)) {
      held.wallFd = fd;
      return 0;
    }
    UnlockShared(held.wallLock);
    CloseShared(fd);
    if (err != 0) return err;
  }
  return EAGAIN;
}

void ReleaseWall(WallHold& held) {
  UnlockShared(held.wallLock);
  CloseShared(held.wallFd);
  held.wallFd = -1;
  UnlockShared(held.fileLock);
}

int LockForSave(const std::string& wallPath, WallHold& held) {
  held.mode = ModeFor(wallPath);
  if (held.mode == WallSaveMode::kNone) return EACCES;
  int err = LockSharedFile(LockPathFor(wallPath), held.fileLock);
  bool noLockFile = err != 0 && held.mode == WallSaveMode::kInPlace && err != ETIMEDOUT &&
                    err != ECANCELED;
  if (err != 0 && !noLockFile) return err;
  err = LockWallItself(wallPath, held);
  if (err != 0) ReleaseWall(held);
  return err;
}

// The lock a reader takes: the lock file where it can be opened, then the
// wall itself (read-only where this user may not write it).
int LockForReading(const std::string& wallPath, WallHold& held) {
  int err = LockSharedFile(LockPathFor(wallPath), held.fileLock);
  if (err == ETIMEDOUT || err == ECANCELED) return err;
  err = LockWallItself(wallPath, held, FileWritable(wallPath));
  if (err != 0) ReleaseWall(held);
  return err;
}

// The wall as the file holds it at this moment (read on the locked
// descriptor); `fallback` when there is no file.
int ReadCurrentWall(const WallHold& held, const LinerWall& fallback, LinerWall* wall) {
  if (held.wallFd < 0) {
    *wall = fallback;
    return 0;
  }
  RecordRead read = ReadOpenRecord(held.wallFd, kWallRecordSize, std::string(kWallFileName));
  if (read.readError != 0) return read.readError;
  if (read.cutShort) return ENODATA;
  *wall = DecodeWall(std::span<const uint8_t, kWallRecordSize>(read.bytes.data(), kWallRecordSize));
  return 0;
}

int WriteWallRecord(const std::string& wallPath, WallSaveMode mode,
                    std::span<const uint8_t, kWallRecordSize> record) {
  if (mode == WallSaveMode::kInPlace) return RewriteInPlace(wallPath, record);
  int err = ReplaceSharedFile(wallPath, record);
  // A group this user cannot give the new file: rewriting in place keeps the
  // file, its owner and group, so the other users keep writing it.
  if (err == EPERM && FileWritable(wallPath)) err = RewriteInPlace(wallPath, record);
  return err;
}

int WriteWall(const std::string& wallPath, WallSaveMode mode, const LinerWall& wall) {
  WallBytes record = EncodeWall(wall);
  return WriteWallRecord(wallPath, mode, record);
}

// Under the lock, so a door that starts while another saves never replaces
// the liner just written with empty slots.
int CreateEmptyWallFile(const std::string& wallPath) {
  WallHold held;
  int err = LockForSave(wallPath, held);
  if (err != 0) return err;
  if (!PathExists(wallPath)) err = WriteWall(wallPath, held.mode, LinerWall{});
  ReleaseWall(held);
  return err;
}

}  // namespace

WallSaveCheck CheckWallSave(const ShortString& dataPath) {
  WallSaveCheck check;
  check.named = DataFilePath(dataPath, kWallFileName);
  check.error = ResolveDataFile(dataPath, kWallFileName, &check.path);
  if (check.error != 0) return check;
  check.mode = ModeFor(check.path);
  if (check.mode == WallSaveMode::kNone) {
    check.error = EACCES;
    return check;
  }
  int lockErr = ProbeLockFile(LockPathFor(check.path));
  if (lockErr != 0 && check.mode == WallSaveMode::kAtomic) {
    check.mode = WallSaveMode::kNone;
    check.error = lockErr;
  }
  return check;
}

WallOpen ReadWallFile(const ShortString& dataPath) {
  WallOpen open;
  std::string path = ResolveOrExit(dataPath, kWallFileName);
  open.named = DataFilePath(dataPath, kWallFileName);  // as the sysop configured it
  open.record.path = path;
  int fd = OpenRegularFile(path, true);
  if (fd < 0 && errno == EACCES) fd = OpenRegularFile(path, false);
  if (fd < 0 && errno == ENOENT) {
    SysopLine(kMissingMessage);
    SysopLineWithDetail(kCreatingMessage, "tried " + FullPath(path) + ": " + std::strerror(ENOENT));
    open.error = CreateEmptyWallFile(path);
    open.callerGone = open.error == ECANCELED;
    if (open.error != 0) return open;
    fd = OpenRegularFile(path, true);
  }
  if (fd < 0) {
    open.error = errno;
    return open;
  }
  open.record = ReadOpenRecord(fd, kWallRecordSize, path);
  if (open.record.cutShort || open.record.readError != 0) {
    CloseShared(fd);
    return open;
  }
  open.fd = fd;
  open.wall = DecodeWall(std::span<const uint8_t, kWallRecordSize>(open.record.bytes.data(),
                                                                   kWallRecordSize));
  return open;
}

LinerWall OpenWall(const ShortString& dataPath, int* wallFd) {
  WallOpen open = ReadWallFile(dataPath);
  *wallFd = open.fd;
  if (open.callerGone) return LinerWall{};
  if (open.error != 0) IoErrorExit(open.named, open.record.path, open.error);
  if (open.record.readError != 0) {
    IoErrorExit(open.named, open.record.path, open.record.readError);
  }
  if (open.record.cutShort) {
    ShortRecordExit(open.named, open.record.path, open.record.recordSize);
  }
  return open.wall;
}

int RewriteWall(const ShortString& dataPath, const WallChange& change, LinerWall& wall,
                LinerWall* asRead, const WallMerge* merge) {
  std::string path;
  int err = ResolveDataFile(dataPath, kWallFileName, &path);
  if (err != 0) return err;
  WallHold held;
  err = LockForSave(path, held);
  if (err != 0) return err;
  if (held.mode == WallSaveMode::kAtomic) RemoveStaleTemporaries(path);
  LinerWall current;
  err = ReadCurrentWall(held, wall, &current);
  LinerWall changed = ApplyWallChange(current, change);
  if (merge != nullptr) changed = ApplyWallMerge(changed, *merge);
  if (err == 0) err = WriteWall(path, held.mode, changed);
  ReleaseWall(held);
  if (err == 0 && asRead != nullptr) *asRead = current;
  if (err == 0) wall = changed;
  return err;
}

int HoldWallForReading(const ShortString& dataPath, const LinerWall& fallback, WallHold& hold,
                       LinerWall* wall) {
  std::string path;
  int err = ResolveDataFile(dataPath, kWallFileName, &path);
  if (err == 0) err = LockForReading(path, hold);
  if (err != 0) return err;
  err = ReadCurrentWall(hold, fallback, wall);
  if (err != 0) ReleaseWall(hold);
  return err;
}

void ReleaseWallHold(WallHold& hold) {
  ReleaseWall(hold);
}

WallSave SaveNewLiner(const LinerConfig& config, LinerWall& wall, const LinerSlot& newLiner) {
  if (newLiner.text.text.empty()) return WallSave{};
  WallChange change;
  change.linerCount = config.linerCount;
  change.maxNameLength = config.maxNameLength;
  change.newLiner = newLiner;
  return WallSave{true, RewriteWall(config.dataPath, change, wall)};
}

int HoldWallForChange(const ShortString& dataPath, WallHold& hold, std::string* wallPath) {
  int err = ResolveDataFile(dataPath, kWallFileName, wallPath);
  return err != 0 ? err : LockForSave(*wallPath, hold);
}

int ReplaceHeldWall(const std::string& wallPath, const WallHold& hold,
                    std::span<const uint8_t, kWallRecordSize> record) {
  if (hold.mode == WallSaveMode::kAtomic) RemoveStaleTemporaries(wallPath);
  return WriteWallRecord(wallPath, hold.mode, record);
}

// The wall file's opening, the check at start of how it can be saved, and its
// locked rewrites: atomic where the folder allows, in place where only the
// file is writable.
#include "store/wall_file.h"

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/shared_files.h"
#include "platform/sysop_message.h"
#include "store/data_folder.h"

namespace {

constexpr std::string_view kMissingMessage = "\xFE Error while reading LiNEDATA.DAT";
constexpr std::string_view kCreatingMessage = "\xFE Creating NEW!\x07";

using WallBytes = std::array<uint8_t, kWallRecordSize>;

WallSaveMode ModeFor(const std::string& wallPath) {
  bool exists = PathExists(wallPath);
  if (exists && !FileWritable(wallPath)) return WallSaveMode::kNone;
  if (FolderWritable(wallPath)) return WallSaveMode::kAtomic;
  return exists ? WallSaveMode::kInPlace : WallSaveMode::kNone;
}

std::string LockPathFor(const std::string& wallPath) {
  return BesidePath(wallPath, std::string(kWallLockName));
}

// The lock a save holds, and the wall's own descriptor when the wall locks
// itself (rewritten in place where no lock file can be made).
struct HeldWall {
  WallSaveMode mode = WallSaveMode::kNone;
  SharedLock lock;
  int selfLockedFd = -1;
};

int LockForSave(const std::string& wallPath, HeldWall& held) {
  held.mode = ModeFor(wallPath);
  if (held.mode == WallSaveMode::kNone) return EACCES;
  int err = LockSharedFile(LockPathFor(wallPath), held.lock);
  if (err == 0 || held.mode == WallSaveMode::kAtomic || err == ETIMEDOUT || err == ECANCELED) {
    return err;
  }
  held.selfLockedFd = OpenRegularFile(wallPath, true);
  if (held.selfLockedFd < 0) return errno;
  err = LockOpenFile(held.selfLockedFd, held.lock);
  if (err != 0) {
    CloseShared(held.selfLockedFd);
    held.selfLockedFd = -1;
  }
  return err;
}

void ReleaseWall(HeldWall& held) {
  UnlockShared(held.lock);
  CloseShared(held.selfLockedFd);
  held.selfLockedFd = -1;
}

// The wall as the file holds it at this moment; `fallback` when the file has
// gone away since.
int ReadCurrentWall(const std::string& wallPath, const LinerWall& fallback, LinerWall* wall) {
  int fd = OpenRegularFile(wallPath, false);
  if (fd < 0 && errno == ENOENT) {
    *wall = fallback;
    return 0;
  }
  if (fd < 0) return errno;
  WallBytes record{};
  int err = ReadRecord(fd, record);
  CloseShared(fd);
  if (err == 0) *wall = DecodeWall(record);
  return err;
}

int WriteWall(const std::string& wallPath, WallSaveMode mode, const LinerWall& wall) {
  WallBytes record = EncodeWall(wall);
  if (mode == WallSaveMode::kInPlace) return RewriteInPlace(wallPath, record);
  int err = ReplaceSharedFile(wallPath, record);
  // A group this user cannot give the new file: rewriting in place keeps the
  // file, its owner and group, so the other users keep writing it.
  if (err == EPERM && FileWritable(wallPath)) err = RewriteInPlace(wallPath, record);
  return err;
}

// Under the lock, so a door that starts while another saves never replaces
// the liner just written with empty slots.
int CreateEmptyWallFile(const std::string& wallPath) {
  HeldWall held;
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

LinerWall OpenWall(const ShortString& dataPath, int* wallFd) {
  std::string path = ResolveOrExit(dataPath, kWallFileName);
  std::string named = DataFilePath(dataPath, kWallFileName);  // as the sysop configured it
  int fd = OpenRegularFile(path, true);
  if (fd < 0 && errno == EACCES) fd = OpenRegularFile(path, false);
  if (fd < 0 && errno == ENOENT) {
    SysopLine(kMissingMessage);
    SysopLine(kCreatingMessage);
    int err = CreateEmptyWallFile(path);
    if (err != 0) IoErrorExit(named, err);
    fd = OpenRegularFile(path, true);
  }
  if (fd < 0) IoErrorExit(named, errno);
  std::array<uint8_t, kWallRecordSize> record{};
  ReadWholeRecord(fd, record, named);
  *wallFd = fd;
  return DecodeWall(record);
}

int RewriteWall(const ShortString& dataPath, const WallChange& change, LinerWall& wall,
                LinerWall* asRead) {
  std::string path;
  int err = ResolveDataFile(dataPath, kWallFileName, &path);
  if (err != 0) return err;
  HeldWall held;
  err = LockForSave(path, held);
  if (err != 0) return err;
  if (held.mode == WallSaveMode::kAtomic) RemoveStaleTemporaries(path);
  LinerWall current;
  err = ReadCurrentWall(path, wall, &current);
  LinerWall changed = ApplyWallChange(current, change);
  if (err == 0) err = WriteWall(path, held.mode, changed);
  ReleaseWall(held);
  if (err == 0 && asRead != nullptr) *asRead = current;
  if (err == 0) wall = changed;
  return err;
}

WallSave SaveNewLiner(const LinerConfig& config, LinerWall& wall, const LinerSlot& newLiner) {
  if (newLiner.text.text.empty()) return WallSave{};
  WallChange change;
  change.linerCount = config.linerCount;
  change.maxNameLength = config.maxNameLength;
  change.newLiner = newLiner;
  return WallSave{true, RewriteWall(config.dataPath, change, wall)};
}

// The wall file's opening and its locked, atomic rewrites.
#include "store/wall_file.h"

#include <cerrno>
#include <string>

#include "platform/dos_files.h"
#include "platform/sysop_message.h"
#include "store/data_folder.h"

namespace {

constexpr std::string_view kMissingMessage = "\xFE Error while reading LiNEDATA.DAT";
constexpr std::string_view kCreatingMessage = "\xFE Creating NEW!\x07";

LinerWall ReadWallFile(int fd, std::string_view path) {
  std::array<uint8_t, kWallRecordSize> record{};
  ReadWholeRecord(fd, record, path);
  return DecodeWall(record);
}

// The wall as the file holds it at this moment; `fallback` when the file has
// gone away since.
LinerWall CurrentWall(const LinerWall& fallback, std::string_view path) {
  int fd = OpenReadOnly(path);
  if (fd < 0) return fallback;
  LinerWall wall = ReadWallFile(fd, path);
  CloseFile(fd, path);
  return wall;
}

std::string WallPath(const ShortString& dataPath) {
  return DataFilePath(dataPath, kWallFileName).text;
}

int LockWall(const ShortString& dataPath) {
  return LockExclusive(DataFilePath(dataPath, kWallLockName).text);
}

// Under the lock, so a door that starts while another saves never replaces
// the liner just written with empty slots.
void CreateEmptyWallFile(const ShortString& dataPath, std::string_view path) {
  int lockFd = LockWall(dataPath);
  int fd = OpenReadWrite(path);
  if (fd < 0) ReplaceFile(path, EncodeWall(LinerWall{}));
  if (fd >= 0) CloseFile(fd, path);
  Unlock(lockFd);
}

}  // namespace

LinerWall OpenWall(const ShortString& dataPath, int* wallFd) {
  std::string path = WallPath(dataPath);
  int fd = OpenReadWrite(path);
  if (fd < 0) {
    SysopLine(kMissingMessage);
    SysopLine(kCreatingMessage);
    CreateEmptyWallFile(dataPath, path);
    fd = OpenReadWrite(path);
    if (fd < 0) IoErrorExit(path, errno);
  }
  LinerWall wall = ReadWallFile(fd, path);
  *wallFd = fd;
  return wall;
}

void RewriteWall(const ShortString& dataPath, const WallChange& change, LinerWall& wall) {
  std::string path = WallPath(dataPath);
  int lockFd = LockWall(dataPath);
  LinerWall changed = ApplyWallChange(CurrentWall(wall, path), change);
  ReplaceFile(path, EncodeWall(changed));
  Unlock(lockFd);
  wall = changed;
}

bool SaveNewLiner(const LinerConfig& config, LinerWall& wall, const LinerSlot& newLiner) {
  if (newLiner.text.text.empty()) return false;
  WallChange change;
  change.linerCount = config.linerCount;
  change.maxNameLength = config.maxNameLength;
  change.newLiner = newLiner;
  RewriteWall(config.dataPath, change, wall);
  return true;
}

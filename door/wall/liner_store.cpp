// The wall's slots in "LINEDATA.DAT": decoding and encoding the record, the
// shift that makes room for a new liner, and the file's opening and saving.
// Every save runs under a lock shared by all nodes and rewrites atomically.
#include "door/wall/liner_store.h"

#include <algorithm>
#include <cerrno>

#include "door/wall/door_state.h"
#include "platform/dos_files.h"
#include "platform/sysop_message.h"

namespace {

constexpr std::string_view kMissingMessage = "\xFE Error while reading LiNEDATA.DAT";
constexpr std::string_view kCreatingMessage = "\xFE Creating NEW!\x07";

std::size_t TextOffset(std::size_t slotIndex) {
  return slotIndex * 2 * kShortStringField;
}
std::size_t AuthorOffset(std::size_t slotIndex) {
  return TextOffset(slotIndex) + kShortStringField;
}

LinerWall ReadWallFile(int fd, std::string_view path) {
  std::array<uint8_t, kWallRecordSize> record{};
  ReadWholeRecord(fd, record, path);
  return DecodeWall(record);
}

// The wall as the file holds it at this moment; the one read at start when
// the file has gone away since.
LinerWall CurrentWall(const DoorState& state, std::string_view path) {
  int fd = OpenReadOnly(path);
  if (fd < 0) return state.wall;
  LinerWall wall = ReadWallFile(fd, path);
  CloseFile(fd, path);
  return wall;
}

// Under the lock, so a door that starts while another saves never replaces
// the liner just written with empty slots.
void CreateEmptyWallFile(const ShortString& dataPath, std::string_view path) {
  int lockFd = LockExclusive(DataFilePath(dataPath, kWallLockName).text);
  int fd = OpenReadWrite(path);
  if (fd < 0) ReplaceFile(path, EncodeWall(LinerWall{}));
  if (fd >= 0) CloseFile(fd, path);
  Unlock(lockFd);
}

}  // namespace

LinerWall DecodeWall(std::span<const uint8_t, kWallRecordSize> record) {
  LinerWall wall;
  for (std::size_t i = 0; i < kWallSlots; ++i) {
    wall.slots[i].text = ReadShortField(record.subspan(TextOffset(i), kShortStringField));
    wall.slots[i].author = ReadShortField(record.subspan(AuthorOffset(i), kShortStringField));
  }
  return wall;
}

std::array<uint8_t, kWallRecordSize> EncodeWall(const LinerWall& wall) {
  std::array<uint8_t, kWallRecordSize> record{};
  std::span<uint8_t> bytes(record);
  for (std::size_t i = 0; i < kWallSlots; ++i) {
    WriteShortField(bytes.subspan(TextOffset(i), kShortStringField), wall.slots[i].text);
    WriteShortField(bytes.subspan(AuthorOffset(i), kShortStringField), wall.slots[i].author);
  }
  return record;
}

void TruncateShownNames(LinerWall& wall, std::size_t linerCount, std::size_t maxNameLength) {
  for (std::size_t i = 0; i < ShownSlots(linerCount); ++i) {
    std::string& author = wall.slots[i].author.text;
    if (author.size() > maxNameLength) author.resize(maxNameLength);
  }
}

void ShiftInLiner(LinerWall& wall, std::size_t linerCount, const LinerSlot& newLiner) {
  std::size_t shown = ShownSlots(linerCount);
  if (shown == 0) return;
  for (std::size_t i = 0; i + 1 < shown; ++i) wall.slots[i] = wall.slots[i + 1];
  wall.slots[shown - 1] = newLiner;
}

std::size_t ShownSlots(std::size_t linerCount) {
  return std::min(linerCount, kWallSlots);
}

ShortString DataFilePath(const ShortString& dataPath, std::string_view name) {
  ShortString path = dataPath;
  AppendShort(path, name);
  return path;
}

void OpenWall(DoorState& state) {
  std::string path = DataFilePath(state.config.dataPath, kWallFileName).text;
  int fd = OpenReadWrite(path);
  if (fd < 0) {
    SysopLine(kMissingMessage);
    SysopLine(kCreatingMessage);
    CreateEmptyWallFile(state.config.dataPath, path);
    fd = OpenReadWrite(path);
    if (fd < 0) IoErrorExit(path, errno);
  }
  state.wall = ReadWallFile(fd, path);
  state.wallFd = fd;
}

bool SaveNewLiner(DoorState& state) {
  if (state.newLinerText.text.empty()) return false;
  const LinerConfig& config = state.config;
  std::string path = DataFilePath(config.dataPath, kWallFileName).text;
  int lockFd = LockExclusive(DataFilePath(config.dataPath, kWallLockName).text);
  LinerWall wall = CurrentWall(state, path);
  TruncateShownNames(wall, config.linerCount, config.maxNameLength);
  ShiftInLiner(wall, config.linerCount, LinerSlot{state.newLinerText, state.newLinerAuthor});
  ReplaceFile(path, EncodeWall(wall));
  Unlock(lockFd);
  state.wall = wall;
  return true;
}

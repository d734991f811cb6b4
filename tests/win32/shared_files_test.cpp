// The wall's file on Windows while other nodes hold it open: a rewrite
// replaces it anyway, a rewrite cut short between its two renames leaves the
// old content readable and is mended by the next, and the lock never stops
// another node's read; and Windows paths, folders and new files.
#include "system/shared_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "system/caller_line.h"
#include "system/hangup_watch.h"
#include "system/log_file.h"
#include "system/new_files.h"
#include "system/record_file.h"
#include "system/windows/handles.h"
#include "system/windows/replace_steps.h"
#include "tests/win32/socket_pair.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path path;
  Folder() {
    std::random_device random;
    path = fs::temp_directory_path() / ("veltrin-win32-" + std::to_string(random()));
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  std::string File(const std::string& name) const { return (path / name).string(); }
};

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string ReadOpen(int fd, std::size_t size) {
  RecordRead read = ReadOpenRecord(fd, size, "open file");
  if (!read.problem.empty()) return "<read failed>";
  return std::string(read.bytes.begin(), read.bytes.end());
}

std::vector<std::string> Names(const Folder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WindowsWallFile, RewriteReplacesAFileOtherNodesHoldOpen) {
  Folder folder;
  std::string wall = folder.File("LINEDATA.DAT");
  Write(wall, "old!");
  int waitingNode = OpenRegularFile(wall, false);
  ASSERT_GE(waitingNode, 0);
  ASSERT_EQ(ReplaceSharedFile(wall, Bytes("new!")), 0);
  // The next node opens the new wall while the first still holds the old one,
  // which it still reads.
  int nextNode = OpenRegularFile(wall, true);
  ASSERT_GE(nextNode, 0) << errno;
  EXPECT_EQ(ReadOpen(nextNode, 4), "new!");
  EXPECT_EQ(ReadOpen(waitingNode, 4), "old!");
  ASSERT_EQ(ReplaceSharedFile(wall, Bytes("more")), 0);
  EXPECT_EQ(Read(wall), "more");
  CloseShared(nextNode);
  CloseShared(waitingNode);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"LINEDATA.DAT"});
}

TEST(WindowsWallFile, TwoRenameSwapKeepsNoOldFileBehind) {
  Folder folder;
  std::string wall = folder.File("LINEDATA.DAT");
  std::string temp = folder.File("LINEDATA.DAT.~vlt-abc123");
  Write(wall, "old!");
  Write(temp, "new!");
  int waitingNode = OpenRegularFile(wall, false);
  ASSERT_TRUE(SwapByTwoRenames(temp, wall));
  EXPECT_EQ(Read(wall), "new!");
  CloseShared(waitingNode);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"LINEDATA.DAT"});
}

TEST(WindowsWallFile, SwapCutShortBetweenItsRenamesLeavesTheOldWallWhole) {
  Folder folder;
  std::string wall = folder.File("LINEDATA.DAT");
  // The state a kill leaves after the first rename: the old content under the
  // kept name, the new one still in its temporary file.
  Write(NewKeptPath(wall), "old!");
  Write(folder.File("LINEDATA.DAT.~vlt-abc123"), "new!");
  EXPECT_TRUE(PathExists(wall));
  EXPECT_TRUE(FileWritable(wall));
  int fd = OpenRegularFile(wall, false);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(ReadOpen(fd, 4), "old!");
  CloseShared(fd);

  RemoveStaleTemporaries(wall);
  ASSERT_EQ(ReplaceSharedFile(wall, Bytes("next")), 0);
  EXPECT_EQ(Read(wall), "next");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"LINEDATA.DAT"});
}

// Leftovers are files: a folder named like a temporary file stays.
TEST(WindowsWallFile, StaleTemporariesAreFilesOnly) {
  Folder folder;
  std::string wall = folder.File("LINEDATA.DAT");
  Write(wall, "wall");
  Write(folder.File("LINEDATA.DAT.~vlt-abc123"), "left over");
  ASSERT_TRUE(CreateDirectoryA(folder.File("LINEDATA.DAT.~vlt-f0ld3r").c_str(), nullptr));
  RemoveStaleTemporaries(wall);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"LINEDATA.DAT", "LINEDATA.DAT.~vlt-f0ld3r"}));
}

// A kill between the renames while an older kept file still waits for its
// deletion, held open by a node that started before the first save: the
// newer kept file is the wall, whichever the folder lists first.
TEST(WindowsWallFile, SwapCutShortBesideAHeldOlderKeptFileKeepsTheNewerWall) {
  Folder folder;
  std::string wall = folder.File("LINEDATA.DAT");
  for (const char* letters : {"aaaaaa", "zzzzzz"}) {
    SCOPED_TRACE(letters);
    std::string older = wall + ".~vlt-old-" + letters;
    std::string newer = wall + ".~vlt-old-" + (letters[0] == 'a' ? "zzzzzz" : "aaaaaa");
    Write(older, "orig");
    int waitingNode = OpenRegularFile(older, false);
    ASSERT_GE(waitingNode, 0);
    ASSERT_TRUE(DeleteFileA(older.c_str()));  // pending while the node holds it
    Write(newer, "mid!");

    EXPECT_EQ(CurrentPath(wall), newer);  // what a door starting now reads
    PutBackKeptOld(wall);
    EXPECT_EQ(Read(wall), "mid!");
    CloseShared(waitingNode);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"LINEDATA.DAT"});
    fs::remove(wall);
  }
}

TEST(WindowsWallFile, FailedRewriteLeavesTheOldFileAndNoTemporary) {
  Folder folder;
  std::string wall = folder.File("LINEDATA.DAT");
  Write(wall, "old!");
  SetFileAttributesA(wall.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(ReplaceSharedFile(wall, Bytes("new!")), EACCES);
  SetFileAttributesA(wall.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Read(wall), "old!");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"LINEDATA.DAT"});
  EXPECT_EQ(ReplaceSharedFile(folder.path.string(), Bytes("x")), EISDIR);
}

TEST(WindowsWallFile, LockedWallStaysReadableAndASecondLockTimesOut) {
  Folder folder;
  std::string wall = folder.File("LINEDATA.DAT");
  Write(wall, "wall");
  int saver = OpenRegularFile(wall, true);
  SharedLock held;
  ASSERT_EQ(LockOpenFile(saver, held), 0);
  // Windows locks are mandatory: a lock on the data would fail this read.
  int reader = OpenRegularFile(wall, false);
  EXPECT_EQ(ReadOpen(reader, 4), "wall");
  SharedLock second;
  SetLockWaitMs(300);
  EXPECT_EQ(LockOpenFile(reader, second), ETIMEDOUT);
  SetLockWaitMs(kDefaultLockWaitMs);
  UnlockShared(held);
  EXPECT_EQ(LockOpenFile(reader, second), 0);
  UnlockShared(second);
  CloseShared(reader);
  CloseShared(saver);
}

// The lock is waited for in the lock call: a holder letting go ends the
// wait with the lock, long before its deadline.
TEST(WindowsWallFile, LockWaitEndsWithTheLockWhenItsHolderLetsGo) {
  Folder folder;
  std::string lockPath = folder.File("LINEDATA.LCK");
  SharedLock held;
  ASSERT_EQ(LockSharedFile(lockPath, held), 0);
  SetLockWaitMs(60000);
  std::thread holder([&held] {
    Sleep(200);
    UnlockShared(held);
  });
  SharedLock second;
  EXPECT_EQ(LockSharedFile(lockPath, second), 0);
  holder.join();
  UnlockShared(second);
  SetLockWaitMs(kDefaultLockWaitMs);
}

// A caller gone while the lock is awaited ends the wait, and the cancelled
// request leaves no lock behind for the next node.
TEST(WindowsWallFile, HangUpEndsALockWaitAndLeavesNoLock) {
  Folder folder;
  std::string lockPath = folder.File("LINEDATA.LCK");
  SharedLock held;
  ASSERT_EQ(LockSharedFile(lockPath, held), 0);
  SocketPair pair;
  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, static_cast<int>(pair.door)));
  WatchCallerLine(&line);
  SetLockWaitMs(60000);
  std::thread caller([&pair] {
    Sleep(200);
    pair.HangUp();
  });
  SharedLock waiting;
  EXPECT_EQ(LockSharedFile(lockPath, waiting), ECANCELED);
  caller.join();
  WatchCallerLine(nullptr);
  UnlockShared(held);
  SetLockWaitMs(1000);
  SharedLock next;
  EXPECT_EQ(LockSharedFile(lockPath, next), 0);
  UnlockShared(next);
  SetLockWaitMs(kDefaultLockWaitMs);
}

// A line that would take the log past its limit turns the full file into the
// one old file first; each line is written whole.
TEST(WindowsLogFile, AFullLogBecomesTheOldOneAndANewOneStarts) {
  Folder folder;
  std::string log = folder.File("VELTRIN.LOG");
  std::string lock = folder.File("VELTRIN.LCK");
  std::vector<std::string> lines;
  for (char c : std::string("abcde")) lines.push_back(std::string(39, c) + "\n");
  for (const std::string& line : lines) ASSERT_EQ(AppendLogLine(log, lock, line, 100), 0);
  EXPECT_EQ(Read(log), lines[4]);
  EXPECT_EQ(Read(log + ".1"), lines[2] + lines[3]);
}

// A wall that can only be rewritten in place keeps its file: a shorter one is
// cut to its new length, a longer one grows.
TEST(WindowsWallFile, InPlaceRewriteCutsAndGrowsTheSameFile) {
  Folder folder;
  std::string wall = folder.File("LINEDATA.DAT");
  Write(wall, "old content that is longer");
  ASSERT_EQ(RewriteInPlace(wall, Bytes("new bytes")), 0);
  EXPECT_EQ(Read(wall), "new bytes");
  ASSERT_EQ(RewriteInPlace(wall, Bytes("newer and longer bytes")), 0);
  EXPECT_EQ(Read(wall), "newer and longer bytes");
  EXPECT_EQ(RewriteInPlace(folder.File("MISSING.DAT"), Bytes("x")), ENOENT);
}

// Windows paths: backslashes and a drive's colon part names, folders are made
// from the drive down, and a new file never replaces one that is there.
TEST(WindowsPaths, NamesJoinAndSitBesideOthersAndFoldersAreMadeFromTheDrive) {
  EXPECT_EQ(PathInFolder("C:\\BBS", "VLTLINER.CFG"), "C:\\BBS\\VLTLINER.CFG");
  EXPECT_EQ(PathInFolder("C:\\BBS/", "VLTLINER.CFG"), "C:\\BBS/VLTLINER.CFG");
  EXPECT_EQ(BesidePath("C:\\BBS\\LINEDATA.DAT", "LINEDATA.LCK"), "C:\\BBS\\LINEDATA.LCK");
  EXPECT_EQ(BesidePath("C:LINEDATA.DAT", "LINEDATA.LCK"), "C:LINEDATA.LCK");
  EXPECT_TRUE(fs::exists(PathInFolder(ProgramFolder(), "windows_unit_tests.exe")))
      << ProgramFolder();

  Folder folder;
  std::string door = folder.File("BBS\\DOORS\\VELTRIN");
  ASSERT_EQ(MakeFolders(door), 0);
  EXPECT_TRUE(fs::is_directory(door));
  EXPECT_EQ(MakeFolders(door), 0);
  std::string config = PathInFolder(door, "VLTLINER.CFG");
  ASSERT_EQ(WriteNewFile(config, "first"), 0);
  EXPECT_EQ(WriteNewFile(config, "second"), EEXIST);
  EXPECT_EQ(Read(config), "first");
  EXPECT_EQ(MakeFolders(config), ENOTDIR);
}

TEST(WindowsWallFile, OnlyFilesOnDiskOpen) {
  Folder folder;
  EXPECT_EQ(OpenRegularFile(folder.path.string(), false), -1);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(OpenRegularFile("NUL", false), -1);
  EXPECT_EQ(errno, kNotRegularFile);
  EXPECT_EQ(OpenRegularFile(folder.File("MISSING.DAT"), false), -1);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace

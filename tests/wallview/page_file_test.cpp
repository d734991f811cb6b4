// The page file: written from the wall as saved, read under the wall's lock,
// so a save another node makes while the page waits is on it.
#include "wallview/page_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

#include "tests/support/board_files.h"

namespace {

LinerWall OneLiner(const char* text) {
  LinerWall wall;
  wall.slots[9] = {MakeShortString(text), MakeShortString("Ann")};
  return wall;
}

struct PageFile : ::testing::Test {
  std::string folder = MakeTempFolder("page-file");
  std::string page = folder + "/wall.html";
  LinerConfig config = [this] {
    LinerConfig c = ParseConfig(DefaultConfig());
    c.dataPath = MakeShortString(folder + "/");
    return c;
  }();
  void SetUp() override {
    WriteFileBytes(folder + "/LINESCRN.ANS", "\x1b[2JWALL\r\n");
    WriteFileBytes(folder + "/LINEDATA.DAT", WallBytes({{"as saved", "Ann"}}));
  }
};

TEST_F(PageFile, TakesTheWallAsSavedNotTheCallersCopy) {
  PageWrite written = WriteWallPage(config, OneLiner("stale copy"), page);
  ASSERT_EQ(written.error, 0) << written.path;
  EXPECT_NE(ReadFileBytes(page).find("as saved"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(page).find("stale copy"), std::string::npos);
}

// Another node holds the lock and saves; the page, waiting, shows that save.
TEST_F(PageFile, WaitsForTheLockAndShowsTheSaveMadeUnderIt) {
  int lock = open((folder + "/LINEDATA.LCK").c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  PageWrite written;
  std::thread writer([&] { written = WriteWallPage(config, OneLiner("stale copy"), page); });
  usleep(200 * 1000);
  EXPECT_FALSE(FileExists(page));  // still waiting
  WriteFileBytes(folder + "/LINEDATA.DAT", WallBytes({{"saved meanwhile", "Bob"}}));
  close(lock);
  writer.join();
  ASSERT_EQ(written.error, 0) << written.path;
  EXPECT_NE(ReadFileBytes(page).find("saved meanwhile"), std::string::npos);
}

TEST_F(PageFile, FailuresNameTheFile) {
  unlink((folder + "/LINESCRN.ANS").c_str());
  PageWrite written = WriteWallPage(config, LinerWall{}, page);
  EXPECT_EQ(written.error, ENOENT);
  EXPECT_TRUE(written.background);
  EXPECT_FALSE(FileExists(page));
  SetUp();
  written = WriteWallPage(config, LinerWall{}, folder + "/no-folder/wall.html");
  EXPECT_EQ(written.error, ENOENT);
  EXPECT_FALSE(written.background);
  EXPECT_EQ(written.path, folder + "/no-folder/wall.html");
}

}  // namespace

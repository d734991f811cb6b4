// Laying out a new folder: paths joined with one separator or put beside
// another in its folder, a folder made with every missing level above it, a
// file or a dead end in the way reported instead of passed over, and a new
// file that never replaces or writes through anything already there.
#include "system/new_files.h"

#include <cerrno>
#include <string>

#include "system/shared_files.h"
#include "test_folder.h"

namespace {

class NewFiles : public TestFolder {};

TEST(NewFilePaths, NamesJoinWithOneSeparator) {
  EXPECT_EQ(PathInFolder("/bbs/door", "VLTLINER.CFG"), "/bbs/door/VLTLINER.CFG");
  EXPECT_EQ(PathInFolder("/bbs/door/", "VLTLINER.CFG"), "/bbs/door/VLTLINER.CFG");
  EXPECT_EQ(PathInFolder("", "VLTLINER.CFG"), "VLTLINER.CFG");
}

TEST(NewFilePaths, ANameBesideAnotherIsInItsFolder) {
  EXPECT_EQ(BesidePath("/bbs/door/LINEDATA.DAT", "LINEDATA.LCK"), "/bbs/door/LINEDATA.LCK");
  EXPECT_EQ(BesidePath("door/LINEDATA.DAT", "LINEDATA.LCK"), "door/LINEDATA.LCK");
  EXPECT_EQ(BesidePath("LINEDATA.DAT", "LINEDATA.LCK"), "LINEDATA.LCK");
  EXPECT_EQ(BesidePath("/bbs/door/", "LINEDATA.LCK"), "/bbs/door/LINEDATA.LCK");
}

TEST(NewFilePaths, TheProgramsFolderHoldsTheProgram) {
  std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  struct stat st {};
  EXPECT_EQ(stat(PathInFolder(folder, "system_tests").c_str(), &st), 0) << folder;
}

TEST_F(NewFiles, EveryMissingLevelIsMadeAndAFolderThereIsNoError) {
  ASSERT_EQ(MakeFolders(Path("bbs/doors/veltrin")), 0);
  EXPECT_TRUE(S_ISDIR(Stat("bbs/doors/veltrin").st_mode));
  EXPECT_EQ(MakeFolders(Path("bbs/doors/veltrin")), 0);
  EXPECT_EQ(MakeFolders(Path("bbs/doors/veltrin/")), 0);
}

TEST_F(NewFiles, AFileInTheWayIsReported) {
  Make("bbs", "not a folder");
  EXPECT_EQ(MakeFolders(Path("bbs")), ENOTDIR);
  EXPECT_EQ(MakeFolders(Path("bbs/doors")), ENOTDIR);
  EXPECT_EQ(Content("bbs"), "not a folder");
}

TEST_F(NewFiles, ANewFileIsWrittenWholeUnderTheUmask) {
  std::string screen(64 << 10, 'x');
  screen.back() = '\x1a';
  mode_t old = umask(022);
  int err = WriteNewFile(Path("LINESCRN.ANS"), screen);
  umask(old);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(Content("LINESCRN.ANS"), screen);
  EXPECT_EQ(Mode("LINESCRN.ANS"), 0644u);
}

TEST_F(NewFiles, NothingThereAlreadyIsReplacedOrWrittenThrough) {
  Make("VLTLINER.CFG", "the sysop's");
  ASSERT_EQ(symlink(Path("elsewhere").c_str(), Path("LINESCRN.ANS").c_str()), 0);
  EXPECT_EQ(WriteNewFile(Path("VLTLINER.CFG"), "new"), EEXIST);
  EXPECT_EQ(WriteNewFile(Path("LINESCRN.ANS"), "new"), EEXIST);
  EXPECT_EQ(Content("VLTLINER.CFG"), "the sysop's");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"LINESCRN.ANS", "VLTLINER.CFG"}));
}

}  // namespace

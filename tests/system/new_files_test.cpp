// Laying out a new folder: paths joined with one separator, a folder made
// with every missing level above it, and a file or a dead end in the way
// reported instead of passed over.
#include "system/new_files.h"

#include <cerrno>
#include <string>

#include "test_folder.h"

namespace {

class NewFiles : public TestFolder {};

TEST(NewFilePaths, NamesJoinWithOneSeparator) {
  EXPECT_EQ(PathInFolder("/bbs/door", "VLTLINER.CFG"), "/bbs/door/VLTLINER.CFG");
  EXPECT_EQ(PathInFolder("/bbs/door/", "VLTLINER.CFG"), "/bbs/door/VLTLINER.CFG");
  EXPECT_EQ(PathInFolder("", "VLTLINER.CFG"), "VLTLINER.CFG");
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

}  // namespace

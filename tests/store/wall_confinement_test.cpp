// The folders a confined program keeps: each folder its files live in, once,
// whether the files share one folder or their links lead to others.
#include "store/wall_confinement.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "portable/folder_path.h"
#include "tests/support/board_files.h"

namespace {

std::vector<std::string> Tidied(const ConfinementPlan& plan) {
  std::vector<std::string> folders;
  for (const std::string& folder : plan.folders) folders.push_back(TidiedFolderPath(folder));
  return folders;
}

TEST(WallFolderPlan, FilesSharingAFolderGiveOneRule) {
  std::string data = MakeTempFolder("plan-one");
  WriteFileBytes(data + "/LINEDATA.DAT", std::string(10240, '\0'));
  ConfinementPlan plan = WallFolderPlan(MakeShortString(data + "/"),
                                        {"LINEDATA.DAT", "LINEDATA.LCK", "LINEHIST.TXT"},
                                        {data + "/VELTRIN.LOG", data + "/./wall.html", ""});
  EXPECT_EQ(Tidied(plan), std::vector<std::string>{data});
}

TEST(WallFolderPlan, EachFolderALinkOrAnotherFileLeadsToIsKeptOnce) {
  std::string data = MakeTempFolder("plan-data");
  std::string shared = MakeTempFolder("plan-shared");
  std::string logs = MakeTempFolder("plan-logs");
  WriteFileBytes(shared + "/LINEDATA.DAT", std::string(10240, '\0'));
  ASSERT_EQ(symlink((shared + "/LINEDATA.DAT").c_str(), (data + "/LINEDATA.DAT").c_str()), 0);
  ASSERT_EQ(symlink((shared + "/LINEHIST.TXT").c_str(), (data + "/LINEHIST.TXT").c_str()), 0);
  ConfinementPlan plan =
      WallFolderPlan(MakeShortString(data + "/"), {"LINEDATA.DAT", "LINEDATA.LCK", "LINEHIST.TXT"},
                     {logs + "/VELTRIN.LOG", logs + "/VELTRIN.LOG.LCK", data + "/wall.html"});
  std::vector<std::string> folders = Tidied(plan);
  std::vector<std::string> expected = {data, shared, logs};
  std::sort(folders.begin(), folders.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folders, expected);
}

}  // namespace

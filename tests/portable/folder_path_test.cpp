// A folder's path as a sysop writes it: closing separators and "." go, down
// to the root, which stays whole.
#include "portable/folder_path.h"

#include <gtest/gtest.h>

namespace {

struct FolderCase {
  const char* given;
  const char* tidied;
};

TEST(TidiedFolderPath, ClosingSeparatorsAndDotsGoDownToTheRoot) {
  const FolderCase cases[] = {
      {"/bbs/door", "/bbs/door"},    {"/bbs/door/", "/bbs/door"},
      {"/bbs/door/.", "/bbs/door"},  {"/bbs/door/./", "/bbs/door"},
      {"/bbs/door//", "/bbs/door"},  {"/", "/"},
      {"/.", "/"},                   {"C:\\", "C:\\"},
      {"C:\\BBS\\.", "C:\\BBS"},     {"C:\\BBS\\", "C:\\BBS"},
      {"/bbs/door..", "/bbs/door.."},  // a name ending in dots is a name
      {"", ""},
  };
  for (const FolderCase& c : cases) EXPECT_EQ(TidiedFolderPath(c.given), c.tidied) << c.given;
}

}  // namespace

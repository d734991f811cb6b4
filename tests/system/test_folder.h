// A fresh folder of its own for each file test, removed with all it holds,
// and the few ways the tests make, read and list what is in it.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

class TestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/system_files_test.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + folder_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  std::string Path(std::string_view name) const { return folder_ + "/" + std::string(name); }
  void Make(std::string_view name, std::string_view content, mode_t mode = 0644) const {
    int fd = open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    WriteString(fd, content);
    fchmod(fd, mode);
    close(fd);
  }
  std::string Content(std::string_view name) const {
    int fd = open(Path(name).c_str(), O_RDONLY);
    std::string got = fd >= 0 ? ReadCount(fd, 1 << 20) : "<missing>";
    if (fd >= 0) close(fd);
    return got;
  }
  struct stat Stat(std::string_view name) const {
    struct stat st {};
    lstat(Path(name).c_str(), &st);
    return st;
  }
  mode_t Mode(std::string_view name) const { return Stat(name).st_mode & 07777; }
  // The folder's entries, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    DIR* dir = opendir(folder_.c_str());
    if (dir == nullptr) return names;
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string folder_;
};

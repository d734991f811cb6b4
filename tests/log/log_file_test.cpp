// Appending to the log: whole lines from processes writing at once, the size
// kept bounded by one old file, what stands in the file's place refused, and
// a line the disk cut short reported as a full disk.
#include "system/log_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/board_files.h"

namespace {

std::vector<std::string> LinesOf(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(LogFile, LinesFromManyProcessesAtOnceStayWhole) {
  std::string folder = MakeTempFolder("logfile");
  std::string path = folder + "/VELTRIN.LOG";
  constexpr int kWriters = 8;
  constexpr int kLines = 200;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    if (pid == 0) {
      std::string filler(300 + 97 * w, static_cast<char>('a' + w));
      for (int i = 0; i < kLines; ++i) {
        std::string line = std::to_string(w);
        line += ' ' + std::to_string(i) + ' ' + filler + '\n';
        if (AppendLogLine(path, folder + "/LINEDATA.LCK", line, 0) != 0) _exit(1);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::map<int, int> nextOf;
  for (const std::string& line : LinesOf(path)) {
    std::istringstream in(line);
    int w = -1, i = -1;
    std::string filler;
    in >> w >> i >> filler;
    ASSERT_GE(w, 0);
    EXPECT_EQ(filler, std::string(300 + 97 * w, static_cast<char>('a' + w)));
    EXPECT_EQ(i, nextOf[w]++);  // each writer's lines in order, none lost
  }
  for (int w = 0; w < kWriters; ++w) EXPECT_EQ(nextOf[w], kLines);
}

TEST(LogFile, AFullLogBecomesTheOneOldFile) {
  std::string folder = MakeTempFolder("logrotate");
  std::string path = folder + "/VELTRIN.LOG";
  std::string lock = folder + "/LINEDATA.LCK";
  std::string line(40, 'x');
  line += "\n";
  for (int i = 0; i < 10; ++i) ASSERT_EQ(AppendLogLine(path, lock, line, 100), 0);
  // 41 bytes a line, two to a 100-byte file: the newest two in the log, the
  // two before them in the old file, the rest gone.
  EXPECT_EQ(ReadFileBytes(path), line + line);
  EXPECT_EQ(ReadFileBytes(path + ".1"), line + line);
  // A single line longer than the limit still goes in, alone.
  std::string longLine(150, 'y');
  longLine += "\n";
  ASSERT_EQ(AppendLogLine(path, lock, longLine, 100), 0);
  EXPECT_EQ(ReadFileBytes(path), longLine);
}

TEST(LogFile, WhatStandsInTheLogsPlaceIsRefusedUntouched) {
  std::string folder = MakeTempFolder("logplace");
  std::string target = folder + "/elsewhere";
  WriteFileBytes(target, "keep");
  ASSERT_EQ(symlink(target.c_str(), (folder + "/link.log").c_str()), 0);
  ASSERT_EQ(mkfifo((folder + "/fifo.log").c_str(), 0644), 0);
  ASSERT_EQ(mkdir((folder + "/dir.log").c_str(), 0755), 0);
  for (const char* name : {"/link.log", "/fifo.log", "/dir.log", "/missing/x.log"}) {
    EXPECT_NE(AppendLogLine(folder + name, folder + "/LCK", "line\n", 0), 0) << name;
  }
  EXPECT_EQ(ReadFileBytes(target), "keep");
}

// A line only part of which fits is a full disk (the rest is dropped, never
// written after another node's line), and one that cannot go at all says why.
TEST(LogFile, ALineCutShortIsAFullDisk) {
  std::string folder = MakeTempFolder("logfull");
  std::string path = folder + "/VELTRIN.LOG";
  WriteFileBytes(path, "0123456789");
  EXPECT_EXIT(
      {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 15;
        setrlimit(RLIMIT_FSIZE, &limit);
        int cut = AppendLogLine(path, folder + "/LCK", "a line too long\n", 0);
        int none = AppendLogLine(path, folder + "/LCK", "another\n", 0);
        _exit(cut == ENOSPC && none == EFBIG ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadFileBytes(path), "0123456789a lin");
}

// The wall's store: the record's layout, the shift and the removal, the
// file's creation, and saves that never lose another node's liner or leave a
// torn file (the reader against every truncated length is in tests/truncation/).
#include "store/wall_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <random>
#include <set>

#include "system/program_exit.h"
#include "tests/support/board_files.h"
#include "tests/support/child_run.h"

namespace {

// The first record's worth of `bytes` (zeros where it is shorter), decoded.
LinerWall Decoded(std::string bytes) {
  bytes.resize(kWallRecordSize);
  std::array<uint8_t, kWallRecordSize> record;
  std::copy(bytes.begin(), bytes.end(), record.begin());
  return DecodeWall(record);
}

LinerWall WallOf(std::initializer_list<TestSlot> slots) {
  return Decoded(WallBytes(slots));
}

std::string Bytes(const std::array<uint8_t, kWallRecordSize>& record) {
  return std::string(record.begin(), record.end());
}

// Twenty filled slots, "t1"/"a1" to "t20"/"a20".
std::string NumberedWall() {
  LinerWall wall;
  for (std::size_t i = 0; i < kWallSlots; ++i)
    wall.slots[i] = {MakeShortString(std::string("t") + std::to_string(i + 1)),
                     MakeShortString(std::string("a") + std::to_string(i + 1))};
  return Bytes(EncodeWall(wall));
}

TEST(WallRecord, LayoutAndRoundTrip) {
  std::string bytes = WallBytes({{"first", "Ann"}, {"", ""}, {"third \xAF", "Cy"}});
  LinerWall wall = WallOf({{"first", "Ann"}, {"", ""}, {"third \xAF", "Cy"}});
  EXPECT_EQ(wall.slots[0].text.text, "first");
  EXPECT_EQ(wall.slots[2].author.text, "Cy");
  EXPECT_EQ(Bytes(EncodeWall(wall)), bytes);
}

TEST(WallRecord, ShiftMovesOnlyTheShownSlots) {
  LinerWall wall = Decoded(NumberedWall());
  ShiftInLiner(wall, 10, {MakeShortString("new"), MakeShortString("me")});
  for (std::size_t i = 0; i < 9; ++i)
    EXPECT_EQ(wall.slots[i].text.text, std::string("t") + std::to_string(i + 2));
  EXPECT_EQ(wall.slots[9].text.text, "new");
  EXPECT_EQ(wall.slots[9].author.text, "me");
  for (std::size_t i = 10; i < 20; ++i) {
    EXPECT_EQ(wall.slots[i].text.text, std::string("t") + std::to_string(i + 1));
    EXPECT_EQ(wall.slots[i].author.text, std::string("a") + std::to_string(i + 1));
  }
}

TEST(WallRecord, ShiftWithOneOrAllSlots) {
  LinerWall wall = WallOf({{"old", "x"}, {"two", "y"}});
  ShiftInLiner(wall, 1, {MakeShortString("new"), MakeShortString("me")});
  EXPECT_EQ(wall.slots[0].text.text, "new");
  EXPECT_EQ(wall.slots[1].text.text, "two");
  ShiftInLiner(wall, 20, {MakeShortString("last"), MakeShortString("me")});
  EXPECT_EQ(wall.slots[0].text.text, "two");
  EXPECT_EQ(wall.slots[19].text.text, "last");
}

// Slot texts "1" to "5" on a wall showing `shown` of them; the result's texts
// for slots 1 to 6 ("-" for an empty slot).
struct RemovalCase {
  std::size_t shown;
  std::vector<std::size_t> remove;
  std::string expected;
};

std::string TextsAfterRemoval(const RemovalCase& c) {
  LinerWall wall = WallOf({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}, {"6", "f"}});
  RemoveSlots(wall, c.shown, c.remove);
  std::string texts;
  for (std::size_t i = 0; i < 6; ++i) texts += wall.slots[i].text.text.empty() ? "-" : wall.slots[i].text.text;
  return texts;
}

TEST(WallRecord, RemovalClosesTheGapFromAboveAndKeepsTheNewestAtTheBottom) {
  const RemovalCase cases[] = {
      {5, {3}, "-12456"},           // the ones above move down, the newest stays last
      {5, {5}, "-12346"},           // the newest itself: the one before takes its place
      {5, {1, 5}, "--2346"},        // several, in any order
      {5, {5, 1, 5}, "--2346"},     // a number given twice counts once
      {5, {6, 0, 21}, "123456"},    // hidden or impossible slots are left alone
      {5, {1, 2, 3, 4, 5}, "-----6"},
  };
  for (const RemovalCase& c : cases) EXPECT_EQ(TextsAfterRemoval(c), c.expected);
}

// Every file beside the wall named after it: the temporary files a save may
// leave, and any copy the test made.
std::size_t TemporariesIn(const std::string& folder) {
  std::size_t count = 0;
  DIR* dir = opendir(folder.c_str());
  while (dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
    std::string name = entry->d_name;
    if (name.rfind("LINEDATA.DAT.", 0) == 0) ++count;
  }
  if (dir != nullptr) closedir(dir);
  return count;
}

struct StoreTest : ::testing::Test {
  std::string folder = MakeTempFolder("wall-store");
  std::string wallPath = folder + "/LINEDATA.DAT";

  // One node's view of the wall: its settings, the wall it read at start and
  // the open file.
  struct Node {
    LinerConfig config;
    LinerWall wall;
    int wallFd = -1;
  };

  Node State() {
    Node node;
    node.config = ParseConfig(DefaultConfig());
    node.config.dataPath = MakeShortString(folder + "/");
    return node;
  }

  // The wall file as it is now; a file of another length fails the test.
  LinerWall SavedWall() {
    std::string saved = ReadFileBytes(wallPath);
    EXPECT_EQ(saved.size(), kWallRecordSize);
    return Decoded(saved);
  }
};

void Open(StoreTest::Node& node) {
  node.wall = OpenWall(node.config.dataPath, &node.wallFd);
}

bool Save(StoreTest::Node& node, const std::string& text, const std::string& author = "") {
  WallSave save =
      SaveNewLiner(node.config, node.wall, {MakeShortString(text), MakeShortString(author)});
  return save.tried && save.error == 0;
}

TEST_F(StoreTest, FirstRunCreatesEmptySlotsAndTellsTheSysop) {
  ChildResult child = RunInChild([&] {
    Node state = State();
    Open(state);
    _exit(state.wallFd >= 0 && state.wall.slots[0].text.text.empty() ? 0 : 9);
  });
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(child.output, "\xFE Error while reading LiNEDATA.DAT\r\n\xFE Creating NEW!\x07\r\n"
                          "  tried " + wallPath + ": No such file or directory\r\n");
  EXPECT_EQ(ReadFileBytes(wallPath), std::string(kWallRecordSize, '\0'));
}

TEST_F(StoreTest, ExistingAndLongerFilesAreRead) {
  WriteFileBytes(wallPath, WallBytes({{"hi", "Ann"}}) + "trailing junk");
  Node state = State();
  Open(state);
  EXPECT_GE(state.wallFd, 0);
  EXPECT_EQ(state.wall.slots[0].text.text, "hi");
  EXPECT_EQ(state.wall.slots[0].author.text, "Ann");
  close(state.wallFd);
}

TEST_F(StoreTest, SaveShiftsTheFileAndCutsOnlyTheOldNames) {
  LinerWall wall;
  for (std::size_t i = 0; i < kWallSlots; ++i)
    wall.slots[i] = {MakeShortString(std::string("t") + std::to_string(i + 1)),
                     MakeShortString(std::string(30, 'A' + i))};
  WriteFileBytes(wallPath, Bytes(EncodeWall(wall)));
  Node state = State();
  Open(state);
  EXPECT_TRUE(Save(state, "new", std::string(40, 'z')));

  LinerWall after = SavedWall();
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(after.slots[i].text.text, std::string("t") + std::to_string(i + 2));
    EXPECT_EQ(after.slots[i].author.text, std::string(20, 'A' + i + 1));
  }
  EXPECT_EQ(after.slots[9].text.text, "new");
  EXPECT_EQ(after.slots[9].author.text, std::string(40, 'z'));
  for (std::size_t i = 10; i < 20; ++i) {
    EXPECT_EQ(after.slots[i].text.text, wall.slots[i].text.text);
    EXPECT_EQ(after.slots[i].author.text, wall.slots[i].author.text);
  }
  EXPECT_EQ(state.wall.slots[9].text.text, "new");
  close(state.wallFd);
}

TEST_F(StoreTest, EmptyLinerLeavesTheFileAlone) {
  std::string before = WallBytes({{"keep", "me"}});
  WriteFileBytes(wallPath, before);
  Node state = State();
  Open(state);
  EXPECT_FALSE(Save(state, ""));
  EXPECT_EQ(ReadFileBytes(wallPath), before);
  close(state.wallFd);
}

// A data folder whose path nearly fills its 255-byte field: the wall and its
// lock keep their whole names (a cut at 255 made both ".../LINEDATA").
TEST_F(StoreTest, LongDataPathsAreNeverCut) {
  std::string deep = folder;
  while (deep.size() < 240) {
    const std::size_t length = std::min<std::size_t>(60, 246 - deep.size());
    deep += '/';
    deep.append(length, 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
  }
  Node node = State();
  node.config.dataPath = MakeShortString(deep + "/");
  ASSERT_GE(node.config.dataPath.text.size(), 240u);
  WriteFileBytes(deep + "/LINEDATA.DAT", WallBytes({}));
  Open(node);
  EXPECT_TRUE(Save(node, "deep"));
  close(node.wallFd);
  EXPECT_EQ(ReadFileBytes(deep + "/LINEDATA.DAT").size(), kWallRecordSize);
  EXPECT_TRUE(FileExists(deep + "/LINEDATA.LCK"));
  EXPECT_FALSE(FileExists(deep + "/LINEDATA"));
}

// Node 1, node 2 and a sysop's tool all read the wall at start; each change
// is made to the file as the others left it.
TEST_F(StoreTest, SavesAndRemovalsKeepWhatOthersSavedMeanwhile) {
  WriteFileBytes(wallPath, WallBytes({{"oldest", "x"}}));
  Node first = State();
  Node second = State();
  Node tool = State();
  for (Node* node : {&first, &second, &tool}) Open(*node);
  Save(second, "from node 2");
  WallChange removal;
  removal.linerCount = tool.config.linerCount;
  removal.removeSlots = {8};
  EXPECT_EQ(RewriteWall(tool.config.dataPath, removal, tool.wall), 0);
  EXPECT_EQ(tool.wall.slots[9].text.text, "from node 2");
  Save(first, "from node 1");
  LinerWall saved = SavedWall();
  EXPECT_EQ(saved.slots[8].text.text, "from node 2");
  EXPECT_EQ(saved.slots[9].text.text, "from node 1");
  EXPECT_EQ(first.wall.slots[9].text.text, "from node 1");
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(saved.slots[i].text.text, "") << i;
  for (Node* node : {&first, &second, &tool}) close(node->wallFd);
}

// One node may not write the folder (it rewrites the wall in place and, with
// no lock file there for it, locks the wall itself); another replaces the wall
// atomically under LINEDATA.LCK. Saving at the same moment, neither loses the
// other's liner.
TEST_F(StoreTest, InPlaceAndAtomicNodesExcludeEachOther) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to play a second user";
  WriteFileBytes(wallPath, WallBytes({}));
  chmod(wallPath.c_str(), 0666);
  chmod(folder.c_str(), 0755);
  WriteFileBytes(folder + "/LINEDATA.LCK", "");  // a lock file only root may open
  chmod((folder + "/LINEDATA.LCK").c_str(), 0600);
  for (int round = 0; round < 20; ++round) {
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> nodes;
    for (int node = 0; node < 2; ++node) {
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid == 0) {
        close(go[1]);
        if (node == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(120);
        Node me = State();
        Open(me);
        char byte;
        if (read(go[0], &byte, 1) != 0) _exit(8);
        _exit(Save(me, (node == 0 ? "in place " : "atomic ") + std::to_string(round)) ? 0 : 9);
      }
      nodes.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    for (pid_t pid : nodes) {
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    LinerWall wall = SavedWall();
    std::set<std::string> lastTwo = {wall.slots[8].text.text, wall.slots[9].text.text};
    std::set<std::string> expected = {"in place " + std::to_string(round),
                                      "atomic " + std::to_string(round)};
    ASSERT_EQ(lastTwo, expected) << "round " << round;
  }
  EXPECT_EQ(TemporariesIn(folder), 0u);
}

// A sysop's copies beside the wall outlive any number of saves; a killed
// save's temporary file is gone after the first.
TEST_F(StoreTest, SysopCopiesBesideTheWallSurviveEverySave) {
  WriteFileBytes(wallPath, WallBytes({}));
  const std::vector<std::string> copies = {"LINEDATA.DAT.backup", "LINEDATA.DAT.2026v1",
                                           "LINEDATA.DAT.a1B2c3"};
  for (const std::string& copy : copies) WriteFileBytes(folder + "/" + copy, copy);
  WriteFileBytes(folder + "/LINEDATA.DAT.~vlt-Q1w2E3", "left by a killed save");
  Node node = State();
  Open(node);
  for (int save = 0; save < 100; ++save) ASSERT_TRUE(Save(node, "save " + std::to_string(save)));
  close(node.wallFd);
  for (const std::string& copy : copies) EXPECT_EQ(ReadFileBytes(folder + "/" + copy), copy);
  EXPECT_NE(access((folder + "/LINEDATA.DAT.~vlt-Q1w2E3").c_str(), F_OK), 0);
  EXPECT_EQ(TemporariesIn(folder), copies.size());
  EXPECT_EQ(SavedWall().slots[9].text.text, "save 99");
}

TEST_F(StoreTest, EightNodesSavingAtOnceKeepAllEight) {
  WriteFileBytes(wallPath, WallBytes({}));
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> nodes;
  for (int node = 1; node <= 8; ++node) {
    pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      Node state = State();
      Open(state);
      char byte;
      if (read(go[0], &byte, 1) != 0) _exit(8);  // every node starts saving at the close
      Save(state, "node " + std::to_string(node));
      _exit(0);
    }
    nodes.push_back(pid);
  }
  close(go[0]);
  usleep(100000);
  close(go[1]);
  for (pid_t pid : nodes) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  LinerWall wall = SavedWall();
  std::set<std::string> texts;
  for (std::size_t i = 2; i < 10; ++i) texts.insert(wall.slots[i].text.text);
  std::set<std::string> expected;
  for (int node = 1; node <= 8; ++node) expected.insert("node " + std::to_string(node));
  EXPECT_EQ(texts, expected);
}

struct InterruptedSaves : StoreTest, ::testing::WithParamInterface<int> {};

// Each round a node saves on top of the wall as the last round left it and is
// hit by the signal at a random moment: the wall is whole and holds either the
// old slots or the new liner too, a save that finished is never lost, Ctrl-C
// leaves no temporary file, and what SIGKILL leaves the next save clears.
TEST_P(InterruptedSaves, NeverTornNeverLostNothingLeftBehind) {
  const int signal = GetParam();
  WriteFileBytes(wallPath, NumberedWall());
  std::mt19937 random(20261224 + signal);
  std::uniform_int_distribution<int> delayUs(0, 3000);
  for (int round = 0; round < 200; ++round) {
    Node node = State();
    Open(node);
    close(node.wallFd);
    std::string before = ReadFileBytes(wallPath);
    std::string text = "round " + std::to_string(round);
    LinerWall expected = node.wall;
    ShiftInLiner(expected, node.config.linerCount, {MakeShortString(text), {}});
    std::string after = Bytes(EncodeWall(expected));

    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      InstallSignalHandlers();
      _exit(Save(node, text) ? 0 : 1);
    }
    usleep(delayUs(random));
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string found = ReadFileBytes(wallPath);
    ASSERT_TRUE(found == before || found == after) << "torn in round " << round;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ASSERT_EQ(found, after) << "lost in round " << round;
    }
    if (signal == SIGINT) {
      ASSERT_EQ(TemporariesIn(folder), 0u) << "round " << round;
    }
  }
  Node next = State();
  Open(next);
  EXPECT_TRUE(Save(next, "the next visit"));
  close(next.wallFd);
  EXPECT_EQ(TemporariesIn(folder), 0u);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedSaves, ::testing::Values(SIGINT, SIGKILL));

}  // namespace

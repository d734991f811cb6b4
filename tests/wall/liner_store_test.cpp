// The liner store: the record's layout, the shift, the file's creation, the
// reader against every truncated length, and saves that never lose another
// node's liner or leave a torn file.
#include "door/wall/liner_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <random>
#include <set>

#include "door/wall/door_state.h"
#include "tests/support/board_files.h"
#include "tests/support/child_run.h"

namespace {

LinerWall WallOf(std::initializer_list<TestSlot> slots) {
  std::string bytes = WallBytes(slots);
  std::array<uint8_t, kWallRecordSize> record;
  std::copy(bytes.begin(), bytes.end(), record.begin());
  return DecodeWall(record);
}

std::string Bytes(const std::array<uint8_t, kWallRecordSize>& record) {
  return std::string(record.begin(), record.end());
}

// Twenty filled slots, "t1"/"a1" to "t20"/"a20".
std::string NumberedWall() {
  LinerWall wall;
  for (std::size_t i = 0; i < kWallSlots; ++i)
    wall.slots[i] = {MakeShortString("t" + std::to_string(i + 1)),
                     MakeShortString("a" + std::to_string(i + 1))};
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
  std::string bytes = NumberedWall();
  std::array<uint8_t, kWallRecordSize> record;
  std::copy(bytes.begin(), bytes.end(), record.begin());
  LinerWall wall = DecodeWall(record);
  ShiftInLiner(wall, 10, {MakeShortString("new"), MakeShortString("me")});
  for (std::size_t i = 0; i < 9; ++i)
    EXPECT_EQ(wall.slots[i].text.text, "t" + std::to_string(i + 2));
  EXPECT_EQ(wall.slots[9].text.text, "new");
  EXPECT_EQ(wall.slots[9].author.text, "me");
  for (std::size_t i = 10; i < 20; ++i) {
    EXPECT_EQ(wall.slots[i].text.text, "t" + std::to_string(i + 1));
    EXPECT_EQ(wall.slots[i].author.text, "a" + std::to_string(i + 1));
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

struct StoreTest : ::testing::Test {
  std::string folder = MakeTempFolder("wall-store");
  std::string wallPath = folder + "/LINEDATA.DAT";

  DoorState State() {
    DoorState state;
    state.config = ParseConfig(DefaultConfig());
    state.config.dataPath = MakeShortString(folder + "/");
    return state;
  }
};

TEST_F(StoreTest, FirstRunCreatesEmptySlotsAndTellsTheSysop) {
  ChildResult child = RunInChild([&] {
    DoorState state = State();
    OpenWall(state);
    _exit(state.wallFd >= 0 && state.wall.slots[0].text.text.empty() ? 0 : 9);
  });
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_EQ(child.output, "\xFE Error while reading LiNEDATA.DAT\r\n\xFE Creating NEW!\x07\r\n");
  EXPECT_EQ(ReadFileBytes(wallPath), std::string(kWallRecordSize, '\0'));
}

TEST_F(StoreTest, ExistingAndLongerFilesAreRead) {
  WriteFileBytes(wallPath, WallBytes({{"hi", "Ann"}}) + "trailing junk");
  DoorState state = State();
  OpenWall(state);
  EXPECT_GE(state.wallFd, 0);
  EXPECT_EQ(state.wall.slots[0].text.text, "hi");
  EXPECT_EQ(state.wall.slots[0].author.text, "Ann");
  close(state.wallFd);
}

// Every cut length gets its own child process; the lengths are split into
// shards so that CTest runs them side by side (a sanitizer build forks slowly).
constexpr std::size_t kTruncationShards = 8;
static_assert(kWallRecordSize % kTruncationShards == 0);

struct StoreTruncationTest : StoreTest, ::testing::WithParamInterface<std::size_t> {};

TEST_P(StoreTruncationTest, EveryTruncatedLengthIsAnIoErrorReport) {
  std::string full = NumberedWall();
  const std::size_t shardSize = kWallRecordSize / kTruncationShards;
  const std::size_t first = GetParam() * shardSize;
  for (std::size_t length = first; length < first + shardSize; ++length) {
    WriteFileBytes(wallPath, full.substr(0, length));
    ChildResult child = RunInChild([&] {
      DoorState state = State();
      OpenWall(state);
      _exit(0);
    });
    ASSERT_EQ(child.exitCode, 100) << "cut at " << length << ": " << child.output;
    ASSERT_EQ(child.output.rfind("\xFE ", 0), 0u) << child.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, StoreTruncationTest,
                         ::testing::Range<std::size_t>(0, kTruncationShards));

TEST_F(StoreTest, SaveShiftsTheFileAndCutsOnlyTheOldNames) {
  LinerWall wall;
  for (std::size_t i = 0; i < kWallSlots; ++i)
    wall.slots[i] = {MakeShortString("t" + std::to_string(i + 1)),
                     MakeShortString(std::string(30, 'A' + i))};
  WriteFileBytes(wallPath, Bytes(EncodeWall(wall)));
  DoorState state = State();
  OpenWall(state);
  state.newLinerText = MakeShortString("new");
  state.newLinerAuthor = MakeShortString(std::string(40, 'z'));
  EXPECT_TRUE(SaveNewLiner(state));

  std::string saved = ReadFileBytes(wallPath);
  ASSERT_EQ(saved.size(), kWallRecordSize);
  std::array<uint8_t, kWallRecordSize> record;
  std::copy(saved.begin(), saved.end(), record.begin());
  LinerWall after = DecodeWall(record);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(after.slots[i].text.text, "t" + std::to_string(i + 2));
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
  DoorState state = State();
  OpenWall(state);
  EXPECT_FALSE(SaveNewLiner(state));
  EXPECT_EQ(ReadFileBytes(wallPath), before);
  close(state.wallFd);
}

TEST_F(StoreTest, SaveKeepsWhatAnotherNodeSavedMeanwhile) {
  WriteFileBytes(wallPath, WallBytes({}));
  DoorState first = State();
  DoorState second = State();
  OpenWall(first);
  OpenWall(second);
  second.newLinerText = MakeShortString("from node 2");
  SaveNewLiner(second);
  first.newLinerText = MakeShortString("from node 1");
  SaveNewLiner(first);
  EXPECT_EQ(first.wall.slots[8].text.text, "from node 2");
  EXPECT_EQ(first.wall.slots[9].text.text, "from node 1");
  close(first.wallFd);
  close(second.wallFd);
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
      DoorState state = State();
      OpenWall(state);
      char byte;
      if (read(go[0], &byte, 1) != 0) _exit(8);  // every node starts saving at the close
      state.newLinerText = MakeShortString("node " + std::to_string(node));
      SaveNewLiner(state);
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
  std::string saved = ReadFileBytes(wallPath);
  ASSERT_EQ(saved.size(), kWallRecordSize);
  std::array<uint8_t, kWallRecordSize> record;
  std::copy(saved.begin(), saved.end(), record.begin());
  LinerWall wall = DecodeWall(record);
  std::set<std::string> texts;
  for (std::size_t i = 2; i < 10; ++i) texts.insert(wall.slots[i].text.text);
  std::set<std::string> expected;
  for (int node = 1; node <= 8; ++node) expected.insert("node " + std::to_string(node));
  EXPECT_EQ(texts, expected);
}

TEST_F(StoreTest, KilledMidSaveLeavesTheOldWallOrTheNew) {
  std::string before = NumberedWall();
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  for (int round = 0; round < 60; ++round) {
    WriteFileBytes(wallPath, before);
    DoorState state = State();
    OpenWall(state);
    close(state.wallFd);
    state.newLinerText = MakeShortString("round " + std::to_string(round));
    LinerWall expectedWall = state.wall;
    ShiftInLiner(expectedWall, state.config.linerCount, {state.newLinerText, {}});
    std::string after = Bytes(EncodeWall(expectedWall));

    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      SaveNewLiner(state);
      _exit(0);
    }
    usleep(delayUs(random));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::string found = ReadFileBytes(wallPath);
    ASSERT_EQ(found.size(), kWallRecordSize) << "round " << round;
    ASSERT_TRUE(found == before || found == after) << "round " << round;
  }
}

}  // namespace

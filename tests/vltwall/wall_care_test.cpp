// The built vltwall on boards as a sysop leaves them: what it refuses and
// that the wall is then untouched, a removal that keeps the rest in order,
// and removals while two doors save at the same moment, round after round.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "store/wall_record.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr int kTimeoutMs = 20000;

ProgramRun RunTool(const std::string& folder, std::vector<std::string> args) {
  return RunProgramToEnd(VLTWALL_PATH, std::move(args), folder, kTimeoutMs);
}

LinerWall WallOf(const std::string& bytes) {
  std::array<uint8_t, kWallRecordSize> record{};
  std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), record.size()), record.begin());
  return DecodeWall(record);
}

std::string TenLiners() {
  return WallBytes({{"L1", "A1"}, {"L2", "A2"}, {"L3", "A3"}, {"L4", "A4"}, {"L5", "A5"},
                    {"L6", "A6"}, {"L7", "A7"}, {"L8", "A8"}, {"L9", "A9"}, {"L10", "A10"},
                    {"H11", "Hidden"}});
}

std::vector<std::string> Texts(const LinerWall& wall, std::size_t count) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) texts.push_back(wall.slots[i].text.text);
  return texts;
}

}  // namespace

TEST(WallCare, RefusesWhatItCannotDoAndLeavesTheWallAsItWas) {
  struct Case {
    const char* name;
    std::string wall;                 // LINEDATA.DAT's bytes; "-" for no file
    bool config;                      // VLTLINER.CFG in the folder
    std::vector<std::string> args;
    int code;
    std::string said;  // a part of standard error
  };
  const std::string whole = TenLiners();
  const std::string cut = whole.substr(0, 5000);
  const Case cases[] = {
      {"a hidden slot", whole, true, {"remove", "11"}, 2, "slot 11 is not on the wall"},
      {"no slot number", whole, true, {"remove", "x"}, 2, "\"x\" is no slot number"},
      {"a short wall file, list", cut, true, {"list"}, 1, "shorter than its 10240-byte record"},
      {"a short wall file, remove", cut, true, {"remove", "1"}, 1, "leaves it as it is"},
      {"a short wall file, html", cut, true, {"html", "page.html"}, 1, "shorter than"},
      {"no wall file", "-", true, {"remove", "1"}, 1, "LINEDATA.DAT: No such file"},
      {"no configuration", whole, false, {"list"}, 1, "VLTLINER.CFG: No such file"},
      {"a data folder that is not there", whole, true, {"--data", "/nonexistent/x", "list"}, 1,
       "/nonexistent/x/LINEDATA.DAT: No such file"},
  };
  for (const Case& c : cases) {
    std::string folder = MakeTempFolder("wall-care");
    if (c.config) WriteConfigFile(folder, DefaultConfig());
    if (c.wall != "-") WriteFileBytes(folder + "/LINEDATA.DAT", c.wall);
    ProgramRun run = RunTool(folder, c.args);
    EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.name;
    if (c.wall != "-") EXPECT_EQ(ReadFileBytes(folder + "/LINEDATA.DAT"), c.wall) << c.name;
    else EXPECT_FALSE(FileExists(folder + "/LINEDATA.DAT")) << c.name;
    EXPECT_FALSE(FileExists(folder + "/page.html")) << c.name;
  }
}

TEST(WallCare, RemovalKeepsTheOthersInOrderWithTheNewestAtTheBottom) {
  std::string folder = MakeTempFolder("wall-remove");
  WriteConfigFile(folder, DefaultConfig());
  WriteFileBytes(folder + "/LINEDATA.DAT", TenLiners());
  ProgramRun run = RunTool(folder, {"remove", "3", "7"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "removed slot 3\nremoved slot 7\n");
  LinerWall wall = WallOf(ReadFileBytes(folder + "/LINEDATA.DAT"));
  EXPECT_EQ(Texts(wall, 11), (std::vector<std::string>{"", "", "L1", "L2", "L4", "L5", "L6", "L8",
                                                       "L9", "L10", "H11"}));
  EXPECT_EQ(wall.slots[9].author.text, "A10");
  std::string log = ReadFileBytes(folder + "/VELTRIN.LOG");
  EXPECT_NE(log.find(" tool=vltwall pid="), std::string::npos) << log;
  EXPECT_NE(log.find(" removed slot=\"3\" author=\"A3\" text=\"L3\""), std::string::npos) << log;
  EXPECT_NE(log.find(" removed slot=\"7\" author=\"A7\" text=\"L7\""), std::string::npos) << log;

  ProgramRun list = RunTool(folder, {"list"});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_EQ(list.out.find('\x1b'), std::string::npos);  // not a terminal: no colours
  EXPECT_NE(list.out.find("\n 10  A10     L10\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\n 11  Hidden  H11  (hidden)\n"), std::string::npos) << list.out;
}

namespace {

// On each of several boards at once, two doors save and vltwall takes slot 5
// off. The wall afterwards must be what one of the six orders of those three
// changes gives: nothing lost that was not removed, nothing doubled.
struct RaceBoard {
  std::string folder;
  LinerWall before;
  std::vector<DoorProcess> doors;
  DoorProcess tool;
};

DoorProcess LaunchAt(const std::string& folder, const std::string& program,
                     std::vector<std::string> args, const std::string& ra) {
  DoorLaunch launch;
  launch.program = program;
  launch.workFolder = folder;
  if (ra.empty()) {
    launch.args = std::move(args);
    launch.line = TestLine::None;
    launch.keyboard = false;
  } else {
    launch.env = {{"RA", ra}};
  }
  return LaunchDoor(launch);
}

RaceBoard StartRace(int board) {
  RaceBoard race;
  race.folder = MakeTempFolder("wall-race");
  WriteConfigFile(race.folder, DefaultConfig());
  WriteFileBytes(race.folder + "/LINESCRN.ANS", "\x1b[2JWALL\r\n");
  WriteFileBytes(race.folder + "/LINEDATA.DAT", TenLiners());
  race.before = WallOf(TenLiners());
  for (const char* node : {"1", "2"}) {
    std::string ra = race.folder + "/ra" + node;
    mkdir(ra.c_str(), 0755);
    WriteDropFiles(ra, 38400, "Caller " + std::string(node), "Node" + std::string(node));
    race.doors.push_back(LaunchAt(race.folder, VELTRIN_PATH, {}, ra));
    // The caller types the liner and says yes; the save comes with the signature.
    SendToLine(race.doors.back(), "\rB" + std::to_string(board) + "n" + node + "\ry");
  }
  return race;
}

// True when an order of the three changes gives `after`; *removed is then
// the liner that order took off.
bool SomeOrderGives(const RaceBoard& race, int board, const LinerWall& after, std::string* removed) {
  std::string tag = std::string("B") + std::to_string(board) + "n";
  WallChange save1;
  save1.linerCount = 10;
  save1.maxNameLength = 20;
  WallChange save2 = save1;
  WallChange removal = save1;
  save1.newLiner = LinerSlot{MakeShortString(tag + "1"), MakeShortString("Node1")};
  save2.newLiner = LinerSlot{MakeShortString(tag + "2"), MakeShortString("Node2")};
  removal.removeSlots = {5};
  std::vector<const WallChange*> order = {&save1, &save2, &removal};
  std::sort(order.begin(), order.end());
  do {
    LinerWall expected = race.before;
    for (const WallChange* change : order) {
      if (change == &removal) *removed = expected.slots[4].text.text;
      expected = ApplyWallChange(expected, *change);
    }
    if (Texts(expected, 20) == Texts(after, 20)) {
      std::printf("board %d: the removal came %s\n", board,
                  order[0] == &removal ? "first" : order[2] == &removal ? "last" : "between");
      return true;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  return false;
}

}  // namespace

TEST(WallCare, RemovalWhileTwoDoorsSaveLosesNothing) {
  constexpr int kBoards = 8;
  std::vector<RaceBoard> races;
  for (int b = 0; b < kBoards; ++b) races.push_back(StartRace(b));
  for (RaceBoard& race : races)
    for (DoorProcess& door : race.doors) ASSERT_TRUE(WaitForLine(door, "NONYMOUS", kTimeoutMs));
  // On each board vltwall starts a little before or after the callers' last
  // key, which the doors act on at once: the lock decides who goes first.
  for (int b = 0; b < kBoards; ++b) {
    RaceBoard& race = races[b];
    int offsetUs = (b - kBoards / 2) * 1500;
    if (offsetUs < 0) race.tool = LaunchAt(race.folder, VLTWALL_PATH, {"remove", "5"}, "");
    usleep(static_cast<useconds_t>(std::abs(offsetUs)));
    for (DoorProcess& door : race.doors) SendToLine(door, "h");
    if (offsetUs >= 0) {
      usleep(static_cast<useconds_t>(offsetUs));
      race.tool = LaunchAt(race.folder, VLTWALL_PATH, {"remove", "5"}, "");
    }
  }
  for (int b = 0; b < kBoards; ++b) {
    RaceBoard& race = races[b];
    EXPECT_EQ(WaitForExit(race.tool, kTimeoutMs), 0) << race.tool.errorsSeen;
    for (DoorProcess& door : race.doors) {
      SendToLine(door, "x");
      EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
    }
    std::string bytes = ReadFileBytes(race.folder + "/LINEDATA.DAT");
    ASSERT_EQ(bytes.size(), kWallRecordSize);
    LinerWall after = WallOf(bytes);
    std::string removed;
    EXPECT_TRUE(SomeOrderGives(race, b, after, &removed))
        << ::testing::PrintToString(Texts(after, 11));
    // The log names the liner the removal really took, as the lock found it.
    std::string log = ReadFileBytes(race.folder + "/VELTRIN.LOG");
    EXPECT_NE(log.find(" removed slot=\"5\""), std::string::npos) << log;
    EXPECT_NE(log.find(" text=\"" + removed + "\"\n"), std::string::npos) << removed << "\n" << log;
    // Both saves are in the history once, whatever the removal took off.
    std::string history = ReadFileBytes(race.folder + "/LINEHIST.TXT");
    for (const char* node : {"1", "2"}) {
      std::string text = " text=\"B" + std::to_string(b) + "n" + node + "\"";
      std::size_t first = history.find(text);
      EXPECT_NE(first, std::string::npos) << text;
      EXPECT_EQ(history.find(text, first + 1), std::string::npos) << text;
    }
    Dispose(race.tool);
    for (DoorProcess& door : race.doors) Dispose(door);
  }
}

// The built vltwall on boards as a sysop leaves them: what it refuses and
// that the wall is then untouched, a removal that keeps the rest in order,
// removals and backups while two doors save at the same moment, round after
// round, and a backup put back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "common/liner_config.h"
#include "store/wall_file.h"
#include "store/wall_record.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"
#include "vltwall/backup_archive.h"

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
  // The history keeps the removals, for a wall network to withdraw them.
  std::string history = ReadFileBytes(folder + "/LINEHIST.TXT");
  EXPECT_NE(history.find(" event=\"removed\" author=\"A3\" text=\"L3\"\n"), std::string::npos) << history;
  EXPECT_NE(history.find(" event=\"removed\" author=\"A7\" text=\"L7\"\n"), std::string::npos) << history;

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

// On each board vltwall starts a little before or after the callers' last
// key, which the doors act on at once: the lock decides who goes first.
void RunToolAroundTheLastKeys(std::vector<RaceBoard>& races, const std::vector<std::string>& args) {
  const int boards = static_cast<int>(races.size());
  for (int b = 0; b < boards; ++b) {
    RaceBoard& race = races[b];
    int offsetUs = (b - boards / 2) * 1500;
    if (offsetUs < 0) race.tool = LaunchAt(race.folder, VLTWALL_PATH, args, "");
    usleep(static_cast<useconds_t>(std::abs(offsetUs)));
    for (DoorProcess& door : race.doors) SendToLine(door, "h");
    if (offsetUs >= 0) {
      usleep(static_cast<useconds_t>(offsetUs));
      race.tool = LaunchAt(race.folder, VLTWALL_PATH, args, "");
    }
  }
}

// Boards whose two doors each save a liner while vltwall runs `args`, all
// ended: the doors' and the tool's exit codes checked, the files left to see.
std::vector<RaceBoard> RaceToolAgainstSaves(int boards, const std::vector<std::string>& args) {
  std::vector<RaceBoard> races;
  for (int b = 0; b < boards; ++b) races.push_back(StartRace(b));
  for (RaceBoard& race : races)
    for (DoorProcess& door : race.doors) EXPECT_TRUE(WaitForLine(door, "NONYMOUS", kTimeoutMs));
  RunToolAroundTheLastKeys(races, args);
  for (RaceBoard& race : races) {
    EXPECT_EQ(WaitForExit(race.tool, kTimeoutMs), 0) << race.tool.errorsSeen;
    for (DoorProcess& door : race.doors) {
      SendToLine(door, "x");
      EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
    }
  }
  return races;
}

// True when an order of the three changes gives `after`; *removed is then
// the liner that order took off.
bool SomeOrderGives(const RaceBoard& race, int board, const LinerWall& after, std::string* removed) {
  std::string tag = std::string("B") + std::to_string(board) + "n";
  const WallChange save1{10, 20, {}, LinerSlot{MakeShortString(tag + "1"), MakeShortString("Node1")}};
  const WallChange save2{10, 20, {}, LinerSlot{MakeShortString(tag + "2"), MakeShortString("Node2")}};
  const WallChange removal{10, 20, {5}, std::nullopt};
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
  std::vector<RaceBoard> races = RaceToolAgainstSaves(kBoards, {"remove", "5"});
  for (int b = 0; b < kBoards; ++b) {
    RaceBoard& race = races[b];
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

namespace {

// The member `name` of the archive at `path`, or "-" when it has none.
std::string MemberOf(const std::string& path, const std::string& name) {
  ArchiveRead read = ReadArchive(ReadFileBytes(path));
  EXPECT_EQ(read.problem, "") << path;
  for (const ArchiveMember& member : read.members)
    if (member.name == name) return member.bytes;
  return "-";
}

struct CaredBoard {
  std::string folder, wall, history, screen, log;
};

CaredBoard MakeCaredBoard() {
  CaredBoard board{MakeTempFolder("wall-backup"), TenLiners(), "2026-12-23T23:45:31Z history\n",
                   "\x1b[2JOUR WALL\r\n", "2026-12-23T23:45:31Z node=\"1\" end exit=\"0\"\n"};
  WriteConfigFile(board.folder, DefaultConfig());
  WriteFileBytes(board.folder + "/LINEDATA.DAT", board.wall);
  WriteFileBytes(board.folder + "/LINEHIST.TXT", board.history);
  WriteFileBytes(board.folder + "/LINESCRN.ANS", board.screen);
  WriteFileBytes(board.folder + "/VELTRIN.LOG", board.log);
  return board;
}

}  // namespace

TEST(WallCare, BackupThenRestorePutsTheWallHistoryScreenAndLayoutBack) {
  CaredBoard board = MakeCaredBoard();
  ProgramRun backup = RunTool(board.folder, {"backup", "../backup.tar"});
  ASSERT_EQ(backup.code, 0) << backup.err;
  EXPECT_NE(backup.out.find("  LINEDATA.DAT: 10240 bytes\n"), std::string::npos) << backup.out;
  std::string archive = board.folder + "/../backup.tar";
  EXPECT_EQ(MemberOf(archive, "LINEDATA.DAT"), board.wall);
  EXPECT_EQ(MemberOf(archive, "VELTRIN.LOG"), board.log);
  EXPECT_EQ(MemberOf(archive, "VLTLINER.CFG"), ReadFileBytes(board.folder + "/VLTLINER.CFG"));

  // The sysop takes a liner off by mistake, a caller saves, the screen is lost.
  ASSERT_EQ(RunTool(board.folder, {"remove", "3"}).code, 0);
  WriteFileBytes(board.folder + "/LINEHIST.TXT", board.history + "a later line\n");
  std::remove((board.folder + "/LINESCRN.ANS").c_str());
  std::string layout = ReadFileBytes(board.folder + "/VLTLINER.CFG");
  WriteFileBytes(board.folder + "/VLTLINER.CFG", std::string(kConfigRecordSize, '\0'));

  ProgramRun restore = RunTool(board.folder, {"--data", board.folder, "restore", "../backup.tar"});
  ASSERT_EQ(restore.code, 0) << restore.err;
  EXPECT_NE(restore.out.find("VLTLINER.CFG: left out"), std::string::npos) << restore.out;
  EXPECT_EQ(ReadFileBytes(board.folder + "/VLTLINER.CFG"), std::string(kConfigRecordSize, '\0'));
  WriteFileBytes(board.folder + "/VLTLINER.CFG", layout);
  restore = RunTool(board.folder, {"restore", "../backup.tar"});
  ASSERT_EQ(restore.code, 0) << restore.err;
  EXPECT_EQ(ReadFileBytes(board.folder + "/LINEDATA.DAT"), board.wall);
  EXPECT_EQ(ReadFileBytes(board.folder + "/LINEHIST.TXT"), board.history);
  EXPECT_EQ(ReadFileBytes(board.folder + "/LINESCRN.ANS"), board.screen);
  EXPECT_EQ(ReadFileBytes(board.folder + "/VLTLINER.CFG"), layout);
  // The log is not put back: it keeps the removal and says what was restored.
  std::string log = ReadFileBytes(board.folder + "/VELTRIN.LOG");
  EXPECT_NE(log.find(" removed slot=\"3\""), std::string::npos) << log;
  EXPECT_NE(log.find(" restored from=\"../backup.tar\"\n"), std::string::npos) << log;
}

TEST(WallCare, RestoreRefusesWhatIsNoBackupAndChangesNothing) {
  CaredBoard board = MakeCaredBoard();
  struct Case {
    const char* name;
    std::string archive;  // "-": no file
    int code;
    std::string said;
  };
  const Case cases[] = {
      {"no archive", "-", 1, "No such file"},
      {"a file that is no archive", board.wall, 1, "no tar header"},
      {"a short wall", BuildArchive({{"LINEDATA.DAT", "short"}}, 0), 1, "is 5 bytes, not 10240"},
      {"a short layout",
       BuildArchive({{"LINEDATA.DAT", board.wall}, {"VLTLINER.CFG", "x"}}, 0), 1,
       "VLTLINER.CFG in it is 1 bytes"},
      {"a stranger", BuildArchive({{"LINEDATA.DAT", board.wall}, {"EVIL.EXE", "MZ"}}, 0), 1,
       "\"EVIL.EXE\" is none of the wall's files"},
      {"no wall", BuildArchive({{"LINESCRN.ANS", "x"}}, 0), 1, "it holds no wall"},
  };
  WriteFileBytes(board.folder + "/LINEDATA.DAT", WallBytes({{"NEWER", "Caller"}}));
  for (const Case& c : cases) {
    std::remove((board.folder + "/in.tar").c_str());
    if (c.archive != "-") WriteFileBytes(board.folder + "/in.tar", c.archive);
    ProgramRun run = RunTool(board.folder, {"restore", "in.tar"});
    EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find("nothing was restored"), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(ReadFileBytes(board.folder + "/LINEDATA.DAT"), WallBytes({{"NEWER", "Caller"}})) << c.name;
    EXPECT_EQ(ReadFileBytes(board.folder + "/LINESCRN.ANS"), board.screen) << c.name;
  }
}

// While two doors save on each of several boards, a backup started a little
// before or after the callers' last key holds a whole wall: the one before
// both saves, after either, or after both.
TEST(WallCare, BackupWhileTwoDoorsSaveHoldsAWholeWall) {
  constexpr int kBoards = 6;
  std::vector<RaceBoard> races = RaceToolAgainstSaves(kBoards, {"backup", "b.tar"});
  for (int b = 0; b < kBoards; ++b) {
    RaceBoard& race = races[b];
    std::string tag = "B";
    tag += std::to_string(b);
    tag += "n";
    auto saved = [&](const LinerWall& from, const char* node) {
      return ApplyWallChange(from, WallChange{10, 20, {},
                                              LinerSlot{MakeShortString(tag + node),
                                                        MakeShortString(std::string("Node") + node)}});
    };
    std::vector<std::vector<std::string>> wholeWalls = {
        Texts(race.before, 20), Texts(saved(race.before, "1"), 20), Texts(saved(race.before, "2"), 20),
        Texts(saved(saved(race.before, "1"), "2"), 20), Texts(saved(saved(race.before, "2"), "1"), 20)};
    std::string wall = MemberOf(race.folder + "/b.tar", "LINEDATA.DAT");
    ASSERT_EQ(wall.size(), kWallRecordSize) << "board " << b;
    std::vector<std::string> backedUp = Texts(WallOf(wall), 20);
    EXPECT_NE(std::find(wholeWalls.begin(), wholeWalls.end(), backedUp), wholeWalls.end())
        << "board " << b << ": " << ::testing::PrintToString(backedUp);
    Dispose(race.tool);
    for (DoorProcess& door : race.doors) Dispose(door);
  }
}

// A save that rewrites the wall in place is half done while it holds the
// lock; the backup waits for it and keeps the whole new wall, never the torn
// one a reader without the lock would take.
TEST(WallCare, BackupWaitsForASaveThatHoldsTheLock) {
  CaredBoard board = MakeCaredBoard();
  std::string newWall = WallBytes({{"NEW1", "A"}, {"NEW2", "B"}, {"NEW3", "C"}});
  WallHold held;
  std::string wallPath;
  ASSERT_EQ(HoldWallForChange(MakeShortString(board.folder + "/"), held, &wallPath), 0);
  WriteFileBytes(board.folder + "/LINEDATA.DAT",
                 newWall.substr(0, kWallRecordSize / 2) + board.wall.substr(kWallRecordSize / 2));
  DoorProcess tool = LaunchAt(board.folder, VLTWALL_PATH, {"backup", "b.tar"}, "");
  usleep(300 * 1000);
  EXPECT_FALSE(FileExists(board.folder + "/b.tar"));  // still waiting for the lock
  WriteFileBytes(board.folder + "/LINEDATA.DAT", newWall);
  ReleaseWallHold(held);
  ASSERT_EQ(WaitForExit(tool, kTimeoutMs), 0) << tool.errorsSeen;
  EXPECT_EQ(MemberOf(board.folder + "/b.tar", "LINEDATA.DAT"), newWall);
  Dispose(tool);
}

// The built door on a wall shared with careless and hostile neighbours: every
// wait ends when the caller goes, a lock that never comes and a wall that
// cannot be written give the caller one line and keep the old wall, planted
// links and special files are refused, and nodes of other users in one group
// keep sharing the wall. Cases that play other users switch uid and gid in the
// door's process, so they run only as root (as CI does).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "door/console/fault_farewell.h"
#include "door/wall/prompt_frames.h"
#include "door/wall/save_dialog.h"
#include "door/wall/save_outcome.h"
#include "store/wall_record.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr uint16_t kRemote = 38400;
constexpr int kTimeoutMs = 30000;  // a safety net only; nothing here is timed
constexpr uid_t kUserA = 64001;
constexpr uid_t kUserB = 64002;
constexpr gid_t kGroup = 64000;
const std::string kBummer = "\xFE BUMMER! User hanged up on ya \x07";
const std::string kAddLiner = "\rHi\ryh";  // the menu's Enter, "Hi", yes, signed with the handle
const std::string kOldWall = WallBytes({{"old liner", "Ann"}});
const LinerConfig kDefaults = ParseConfig(DefaultConfig());

#define REQUIRE_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "needs root to play other users"

std::string Slot10Text(const std::string& wall) {
  std::array<uint8_t, kWallRecordSize> record{};
  if (wall.size() != kWallRecordSize) return "<torn: " + std::to_string(wall.size()) + " bytes>";
  std::copy(wall.begin(), wall.end(), record.begin());
  return DecodeWall(record).slots[9].text.text;
}

// Everything in a folder but the board's own files and the given ones.
std::vector<std::string> Leftovers(const std::string& folder,
                                   std::initializer_list<std::string> expected = {}) {
  std::vector<std::string> names;
  std::string command = "ls -A '" + folder + "'";
  FILE* ls = popen(command.c_str(), "r");
  char name[4096];
  while (ls != nullptr && fgets(name, sizeof name, ls) != nullptr) {
    std::string entry(name);
    entry.pop_back();
    bool known = entry == "ra" || entry == "VLTLINER.CFG" || entry == "LINESCRN.ANS" ||
                 entry == "LINEDATA.DAT" || entry == "LINEDATA.LCK" || entry == "VELTRIN.LOG" ||
                 entry == "LINEHIST.TXT";
    for (const std::string& e : expected) known = known || entry == e;
    if (!known) names.push_back(entry);
  }
  if (ls != nullptr) pclose(ls);
  return names;
}

// A board every test user may use: the folder and the door's files open to
// all, as a sysop sharing one folder between node users would leave them.
TestBoard SharedBoard(const std::string& background = "\x1b[2JWALL\r\n",
                      const std::string& wall = kOldWall) {
  TestBoard board = MakeTestBoard("shared-wall", kRemote, background, wall);
  std::string command = "chmod -R a+rwX '" + board.folder + "'";
  EXPECT_EQ(system(command.c_str()), 0);
  return board;
}

DoorLaunch SharedLaunch(const TestBoard& board, uid_t user = 0, gid_t group = 0, int mask = -1,
                        TestLine line = TestLine::UnixSocket, std::vector<gid_t> groups = {}) {
  DoorLaunch launch;
  launch.line = line;
  launch.groups = std::move(groups);
  launch.program = VELTRIN_PATH;
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}};
  launch.user = user;
  launch.group = group;
  launch.umask = mask;
  return launch;
}

DoorProcess Launch(const TestBoard& board, uid_t user = 0, gid_t group = 0, int mask = -1,
                   TestLine line = TestLine::UnixSocket, std::vector<gid_t> groups = {}) {
  return LaunchDoor(SharedLaunch(board, user, group, mask, line, std::move(groups)));
}

struct Visit {
  int code;
  std::string line;
  std::string console;
};

Visit RunVisit(const DoorLaunch& launch) {
  DoorProcess door = LaunchDoor(launch);
  SendToLine(door, kAddLiner + "x");
  // A failed save's farewell stays up until a key: the caller answers it.
  int code = WaitForExitAnswering(door, CannotRunSend(), " ", kTimeoutMs);
  Visit visit{code, door.lineSeen, door.consoleSeen + door.errorsSeen};
  Dispose(door);
  return visit;
}

Visit RunVisit(const TestBoard& board, uid_t user = 0, gid_t group = 0, int mask = -1,
               std::vector<gid_t> groups = {}) {
  return RunVisit(SharedLaunch(board, user, group, mask, TestLine::UnixSocket, std::move(groups)));
}

// Holds the wall's lock the way another node would, by flock.
struct HeldLock {
  int fd;
  explicit HeldLock(const TestBoard& board)
      : fd(open((board.folder + "/LINEDATA.LCK").c_str(), O_RDWR | O_CREAT, 0666)) {
    EXPECT_EQ(flock(fd, LOCK_EX), 0);
  }
  ~HeldLock() { close(fd); }
};

// --- Nothing waits for ever --------------------------------------------------

enum class Ending { kSigterm, kSighup, kHangUp };
enum class Wait { kLock, kStalledConsole };

struct WaitCase {
  const char* name;
  Ending ending;
  Wait wait;
  const char* typedAhead = "";  // keys the caller sent after the answer, still unread
  TestLine line = TestLine::UnixSocket;
};

void End(DoorProcess& door, Ending ending) {
  if (ending == Ending::kSigterm) kill(door.pid, SIGTERM);
  if (ending == Ending::kSighup) kill(door.pid, SIGHUP);
  if (ending == Ending::kHangUp) HangUpLine(door);
}

// The door's console is a pipe the test stops reading; a background larger
// than the pipe holds stalls it while it is drawn.
std::string LargeBackground() {
  std::string art;
  for (int row = 0; row < 400; ++row) art += std::string(1000, '\xB1') + "\r\n";
  return art;
}

TEST(SharedWall, EveryWaitEndsWhenTheCallerGoes) {
  const WaitCase cases[] = {
      {"SIGTERM waiting for the lock", Ending::kSigterm, Wait::kLock},
      {"SIGHUP waiting for the lock", Ending::kSighup, Wait::kLock},
      {"hang-up waiting for the lock", Ending::kHangUp, Wait::kLock},
      {"hang-up after typing ahead, waiting for the lock", Ending::kHangUp, Wait::kLock, "xyz"},
      {"TCP hang-up waiting for the lock", Ending::kHangUp, Wait::kLock, "", TestLine::Tcp},
      {"TCP hang-up after typing ahead", Ending::kHangUp, Wait::kLock, "xyz", TestLine::Tcp},
      {"SIGTERM on a stalled console", Ending::kSigterm, Wait::kStalledConsole},
      {"SIGHUP on a stalled console", Ending::kSighup, Wait::kStalledConsole},
      {"hang-up on a stalled console", Ending::kHangUp, Wait::kStalledConsole},
  };
  for (const WaitCase& c : cases) {
    bool stall = c.wait == Wait::kStalledConsole;
    TestBoard board = SharedBoard(stall ? LargeBackground() : "\x1b[2JWALL\r\n");
    HeldLock lock(board);
    DoorProcess door = Launch(board, 0, 0, -1, c.line);
    int console = door.console;
    if (stall) {
      door.console = -1;  // from here on nobody reads the console
      std::size_t seen = 0;
      for (int tries = 0; tries < kTimeoutMs / 500; ++tries) {
        seen = door.lineSeen.size();  // until the line stops getting more: the console is full
        Pump(door, 500);
        if (seen > 0 && door.lineSeen.size() == seen) break;
      }
    } else {
      SendToLine(door, kAddLiner + c.typedAhead);
      ASSERT_TRUE(WaitForLine(door, HiddenAuthorPromptSend(kDefaults), kTimeoutMs)) << c.name;
    }
    End(door, c.ending);
    int code = WaitForExit(door, kTimeoutMs);
    door.console = console;
    Pump(door, 100);
    EXPECT_EQ(code, 0) << c.name;
    EXPECT_EQ(door.lineSeen.find(kSaveFailedText), std::string::npos) << c.name;
    if (c.ending != Ending::kSigterm && !stall) {
      EXPECT_NE(door.consoleSeen.find(kBummer), std::string::npos) << c.name;
    }
    EXPECT_EQ(ReadFileBytes(board.wallPath()), kOldWall) << c.name;
    EXPECT_EQ(Leftovers(board.folder), std::vector<std::string>{}) << c.name;
    Dispose(door);
  }
}

TEST(SharedWall, LockThatNeverComesGivesTheFailedSaveLine) {
  TestBoard board = SharedBoard();
  HeldLock lock(board);
  DoorLaunch launch = SharedLaunch(board);
  launch.args = {"--lock-wait", "1", "3"};  // the sysop's shortest wait
  Visit visit = RunVisit(launch);
  EXPECT_EQ(visit.code, ETIMEDOUT);
  EXPECT_NE(visit.line.find(SaveFailedSend(kDefaults)), std::string::npos);
  EXPECT_NE(visit.console.find("LINEDATA.DAT: Lock not released in time"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(board.wallPath()), kOldWall);
}

// A background with no line end is sent cut, once said, and read in bounded
// chunks (the door keeps working on it instead of gathering it all).
TEST(SharedWall, EndlessBackgroundLineIsCutAndTold) {
  TestBoard board = SharedBoard(std::string(24 << 20, 'x') + "\r\nlast\r\n");
  Visit visit = RunVisit(board);
  EXPECT_EQ(visit.code, 0);
  const std::string cut = "\xFE LINESCRN.ANS: a line longer than 1048576 bytes";
  std::size_t told = visit.console.find(cut);
  ASSERT_NE(told, std::string::npos);
  EXPECT_EQ(visit.console.find(cut, told + 1), std::string::npos);
  EXPECT_NE(visit.line.find(std::string(1 << 20, 'x') + "\r\nlast\r\n"), std::string::npos);
  EXPECT_EQ(Slot10Text(ReadFileBytes(board.wallPath())), "Hi");
}

// A FIFO in the drop file's place is refused at once, never opened and waited on.
TEST(SharedWall, FifoAsTheDropFileIsRefused) {
  TestBoard board = SharedBoard();
  ASSERT_EQ(mkfifo((board.folder + "/DOOR32.SYS").c_str(), 0666), 0);
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = board.folder;
  launch.args = {board.folder + "/DOOR32.SYS"};
  DoorProcess door = LaunchDoor(launch);
  int code = WaitForExit(door, kTimeoutMs);
  EXPECT_GT(code, 0);
  EXPECT_NE((door.consoleSeen + door.errorsSeen).find("Not a regular file"), std::string::npos);
  Dispose(door);
}

// --- Hostile and careless files in the data folder ---------------------------

struct HostileCase {
  const char* name;
  std::function<void(const TestBoard&)> plant;
  uid_t user;
  int code;                   // the door's exit code
  bool saved;                 // the new liner reached the wall
  std::string consoleSays;    // on the sysop's console ("" : not looked for)
  std::string mustNotExist;   // a path nothing may create
};

std::string At(const TestBoard& board, const std::string& name) {
  return board.folder + "/" + name;
}

TEST(SharedWall, HostileFilesAreRefusedAndNothingIsLeftBehind) {
  REQUIRE_ROOT();
  const std::string secret = "/tmp/veltrin-e2e-secret-" + std::to_string(getpid());
  WriteFileBytes(secret, WallBytes({{"PRIVATE TEXT", "root"}}));
  chmod(secret.c_str(), 0600);
  const std::string elsewhere = "/tmp/veltrin-e2e-elsewhere-" + std::to_string(getpid());
  const HostileCase cases[] = {
      {"another user's link to a file only the door's user may read",
       [&](const TestBoard& b) {
         unlink(At(b, "LINEDATA.DAT").c_str());
         symlink(secret.c_str(), At(b, "LINEDATA.DAT").c_str());
         lchown(At(b, "LINEDATA.DAT").c_str(), kUserB, kGroup);
       },
       0, EACCES, false,
       "LINEDATA.DAT: link not followed (it belongs neither to this user nor to its folder's "
       "owner)\r\n  tried /",
       ""},
      {"a dangling link at the lock",
       [&](const TestBoard& b) { symlink(elsewhere.c_str(), At(b, "LINEDATA.LCK").c_str()); },
       0, ELOOP, false, "LINEDATA.DAT cannot be saved", elsewhere},
      {"a link to /dev/zero",
       [&](const TestBoard& b) {
         unlink(At(b, "LINEDATA.DAT").c_str());
         symlink("/dev/zero", At(b, "LINEDATA.DAT").c_str());
       },
       0, EINVAL, false, "LINEDATA.DAT: Not a regular file", ""},
      {"a FIFO at the wall",
       [&](const TestBoard& b) {
         unlink(At(b, "LINEDATA.DAT").c_str());
         mkfifo(At(b, "LINEDATA.DAT").c_str(), 0666);
       },
       0, EINVAL, false, "LINEDATA.DAT: Not a regular file", ""},
      {"a FIFO at the background",
       [&](const TestBoard& b) {
         unlink(At(b, "LINESCRN.ANS").c_str());
         mkfifo(At(b, "LINESCRN.ANS").c_str(), 0666);
       },
       0, 1, false, "Error while reading LINESCRN.ANS", ""},
      {"another user's 0644 lock",
       [&](const TestBoard& b) {
         WriteFileBytes(At(b, "LINEDATA.LCK"), "");
         chown(At(b, "LINEDATA.LCK").c_str(), kUserA, kUserA);
         chmod(At(b, "LINEDATA.LCK").c_str(), 0644);
       },
       kUserB, 0, true, "", ""},
      {"another user's 000 lock",
       [&](const TestBoard& b) {
         WriteFileBytes(At(b, "LINEDATA.LCK"), "");
         chown(At(b, "LINEDATA.LCK").c_str(), kUserA, kUserA);
         chmod(At(b, "LINEDATA.LCK").c_str(), 0);
       },
       kUserB, EACCES, false, "LINEDATA.DAT cannot be saved", ""},
  };
  for (const HostileCase& c : cases) {
    TestBoard board = SharedBoard();
    c.plant(board);
    Visit visit = RunVisit(board, c.user, c.user == 0 ? 0 : kGroup);
    EXPECT_EQ(visit.code, c.code) << c.name << "\n" << visit.console;
    EXPECT_EQ(visit.line.find("PRIVATE TEXT"), std::string::npos) << c.name;
    if (!c.consoleSays.empty()) {
      EXPECT_NE(visit.console.find(c.consoleSays), std::string::npos) << c.name << visit.console;
    }
    if (c.saved) {
      EXPECT_EQ(Slot10Text(ReadFileBytes(board.wallPath())), "Hi") << c.name;
    }
    EXPECT_EQ(ReadFileBytes(secret), WallBytes({{"PRIVATE TEXT", "root"}})) << c.name;
    if (!c.mustNotExist.empty()) {
      EXPECT_FALSE(FileExists(c.mustNotExist)) << c.name;
    }
    EXPECT_EQ(Leftovers(board.folder), std::vector<std::string>{}) << c.name;
  }
  unlink(secret.c_str());
  unlink(elsewhere.c_str());
}

// Nodes run as two users of one group, umask 002, no setgid folder: each
// visit's save keeps the wall writable for the other.
TEST(SharedWall, NodesOfOneGroupKeepSharingTheWall) {
  REQUIRE_ROOT();
  TestBoard board = SharedBoard();
  unlink(board.wallPath().c_str());
  chmod(board.folder.c_str(), 0775);
  chown(board.folder.c_str(), 0, kGroup);
  for (int round = 0; round < 4; ++round) {
    uid_t user = round % 2 == 0 ? kUserA : kUserB;
    Visit visit = RunVisit(board, user, kGroup, 002);
    ASSERT_EQ(visit.code, 0) << "round " << round << "\n" << visit.console;
    struct stat st {};
    stat(board.wallPath().c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0664u) << round;
    EXPECT_EQ(st.st_gid, kGroup) << round;
  }
  std::string wall = ReadFileBytes(board.wallPath());
  std::array<uint8_t, kWallRecordSize> record{};
  std::copy(wall.begin(), wall.end(), record.begin());
  LinerWall saved = DecodeWall(record);
  for (std::size_t slot = 6; slot < 10; ++slot) EXPECT_EQ(saved.slots[slot].text.text, "Hi");
  EXPECT_EQ(Leftovers(board.folder), std::vector<std::string>{});
}

// Nodes whose users have primary groups of their own and share the folder's
// group, without the setgid bit: every file a visit creates takes the
// folder's group, so the other user's visit saves too.
TEST(SharedWall, NewFilesTakeTheFoldersGroup) {
  REQUIRE_ROOT();
  constexpr gid_t kOwnGroupA = 64011;
  constexpr gid_t kOwnGroupB = 64012;
  TestBoard board = SharedBoard();
  unlink(board.wallPath().c_str());
  chmod(board.folder.c_str(), 0775);
  chown(board.folder.c_str(), 0, kGroup);
  for (int round = 0; round < 3; ++round) {
    bool a = round % 2 == 0;
    Visit visit = RunVisit(board, a ? kUserA : kUserB, a ? kOwnGroupA : kOwnGroupB, 002, {kGroup});
    ASSERT_EQ(visit.code, 0) << "round " << round << "\n" << visit.console;
  }
  for (const char* name : {"LINEDATA.DAT", "LINEDATA.LCK", "VELTRIN.LOG", "LINEHIST.TXT"}) {
    struct stat st {};
    ASSERT_EQ(stat((board.folder + "/" + name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_gid, kGroup) << name;
    EXPECT_EQ(st.st_mode & 0060, 0060u) << name;
  }
  EXPECT_EQ(Slot10Text(ReadFileBytes(board.wallPath())), "Hi");
}

// Two node folders whose LINEDATA.DAT are the sysop's own links to one file:
// saves go through the links, under the lock beside the file they lead to.
TEST(SharedWall, LinkedNodeFoldersStayOneWall) {
  TestBoard node1 = SharedBoard();
  TestBoard node2 = SharedBoard();
  std::string shared = MakeTempFolder("shared-wall-target");
  WriteFileBytes(shared + "/LINEDATA.DAT", kOldWall);
  for (const TestBoard* node : {&node1, &node2}) {
    unlink(node->wallPath().c_str());
    ASSERT_EQ(symlink((shared + "/LINEDATA.DAT").c_str(), node->wallPath().c_str()), 0);
  }
  EXPECT_EQ(RunVisit(node1).code, 0);
  EXPECT_EQ(RunVisit(node2).code, 0);
  for (const TestBoard* node : {&node1, &node2}) {
    struct stat st {};
    ASSERT_EQ(lstat(node->wallPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(FileExists(node->folder + "/LINEDATA.LCK"));
  }
  std::string wall = ReadFileBytes(shared + "/LINEDATA.DAT");
  EXPECT_EQ(Slot10Text(wall), "Hi");
  std::array<uint8_t, kWallRecordSize> record{};
  std::copy(wall.begin(), wall.end(), record.begin());
  EXPECT_EQ(DecodeWall(record).slots[8].text.text, "Hi");  // both saves, one wall
  EXPECT_TRUE(FileExists(shared + "/LINEDATA.LCK"));
  EXPECT_EQ(Leftovers(shared), std::vector<std::string>{});
}

// --- A save that cannot fail late --------------------------------------------

TEST(SharedWall, ReadOnlyFolderWithAWritableWallSavesInPlace) {
  REQUIRE_ROOT();
  TestBoard board = SharedBoard();
  struct stat before {};
  stat(board.wallPath().c_str(), &before);
  chmod(board.folder.c_str(), 0555);
  Visit visit = RunVisit(board, kUserA, kGroup);
  chmod(board.folder.c_str(), 0777);
  EXPECT_EQ(visit.code, 0) << visit.console;
  EXPECT_EQ(Slot10Text(ReadFileBytes(board.wallPath())), "Hi");
  struct stat after {};
  stat(board.wallPath().c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(visit.console.find("cannot be saved"), std::string::npos);
  EXPECT_EQ(visit.console.find("Creating NEW!"), std::string::npos);
}

TEST(SharedWall, WallNoSaveCanReachIsToldBeforeItIsDrawn) {
  REQUIRE_ROOT();
  struct Case {
    const char* name;
    mode_t folderMode;
  };
  for (const Case& c : {Case{"read-only folder", 0555}, Case{"writable folder", 0777}}) {
    TestBoard board = SharedBoard();
    chmod(board.wallPath().c_str(), 0444);
    chmod(board.folder.c_str(), c.folderMode);
    DoorProcess door = Launch(board, kUserA, kGroup);
    ASSERT_TRUE(WaitForConsole(door, "LINEDATA.DAT cannot be saved", kTimeoutMs)) << c.name;
    SendToLine(door, kAddLiner + "x");
    int code = WaitForExit(door, kTimeoutMs);
    chmod(board.folder.c_str(), 0777);
    EXPECT_EQ(code, EACCES) << c.name;
    std::size_t told = door.consoleSeen.find("LINEDATA.DAT cannot be saved");
    std::size_t drawn = door.consoleSeen.find("WALL");
    EXPECT_LT(told, drawn) << c.name;  // told before the background went out
    EXPECT_NE(drawn, std::string::npos) << c.name;
    EXPECT_EQ(door.consoleSeen.find("Creating NEW!"), std::string::npos) << c.name;
    EXPECT_NE(door.lineSeen.find(SaveFailedSend(kDefaults)), std::string::npos) << c.name;
    EXPECT_EQ(ReadFileBytes(board.wallPath()), kOldWall) << c.name;
    Dispose(door);
  }
}

}  // namespace

// Whole visits of the built door, started as a host starts it: the caller on a
// socket pair, the sysop on pipes. What the caller sees, what the wall file
// holds afterwards, and how hang-ups, Ctrl-C and a closed keyboard end it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "door/console/ansi.h"
#include "door/wall/menu_bar.h"
#include "door/wall/prompt_frames.h"
#include "portable/cp437.h"
#include "store/wall_record.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"
#include "tests/support/pty_process.h"
#include "tests/support/terminal_view.h"

namespace {

const std::string kClosing = "\x1b[0m\x1b[2J\x1b[HGLOBiX LiNER VERSiON 1.0 - BACK TO DA BOARD\r\n";
const std::string kBummer = "\xFE BUMMER! User hanged up on ya \x07";
const std::string kCarrierLost = "\xFE CARRIER LOST! \x07";
constexpr uint16_t kRemote = 38400;
constexpr uint16_t kLocal = 0;
constexpr int kTimeoutMs = 15000;

using Board = TestBoard;

Board MakeBoard(uint16_t baud, const std::string& wall = WallBytes({})) {
  return MakeTestBoard("wall-visit", baud, "\x1b[2J\x1b[0;34;40mWALL OF FAME\r\n", wall);
}

DoorProcess Launch(const Board& board) {
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}};
  return LaunchDoor(launch);
}

struct Visit {
  int code;
  std::string line;
  std::string console;
  std::string wall;
};

// Every key is sent at once: each prompt plays one whole pass, then reads.
Visit RunVisit(const Board& board, const std::string& lineKeys, const std::string& localKeys = "") {
  DoorProcess door = Launch(board);
  SendToLine(door, lineKeys);
  SendToKeyboard(door, localKeys);
  int code = WaitForExit(door, kTimeoutMs);
  Visit visit{code, door.lineSeen, door.consoleSeen + door.errorsSeen,
              ReadFileBytes(board.wallPath())};
  Dispose(door);
  return visit;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

LinerWall WallFrom(const std::string& bytes) {
  std::array<uint8_t, kWallRecordSize> record{};
  std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), record.size()), record.begin());
  return DecodeWall(record);
}

const LinerConfig kDefaults = ParseConfig(DefaultConfig());
const std::string kEraseStart = AnsiGoto(24, 12) + " ";

TEST(WallVisit, BackToTheBoardLeavesTheWallAlone) {
  std::string wall = WallBytes({{"old liner", "Ann"}});
  Board board = MakeBoard(kRemote, wall);
  Visit visit = RunVisit(board, " \rx");
  EXPECT_EQ(visit.code, 0);
  EXPECT_TRUE(EndsWith(visit.line, kClosing));
  EXPECT_NE(visit.line.find(HiddenBarSend(kDefaults)), std::string::npos);
  EXPECT_NE(visit.line.find(AnsiGoto(18, 24) + CreditsFrames()[0]), std::string::npos);
  EXPECT_EQ(visit.wall, wall);
}

TEST(WallVisit, AddedLinerIsSavedWithTheChosenSignature) {
  struct Case {
    std::string key;
    std::string author;
  };
  const Case cases[] = {{"h", "JaneDoe"}, {"N", "Jane Caller"}, {"a", "!! Lamer !!"}};
  for (const Case& c : cases) {
    Board board = MakeBoard(kRemote, WallBytes({{"oldest", "Ann"}, {"second", "Bob"}}));
    // Enter at the menu, the liner with one colour step, yes, the signature, a credits key.
    Visit visit = RunVisit(board, "\rHi \xC8there\ry" + c.key + "x");
    EXPECT_EQ(visit.code, 0) << c.key;
    LinerWall wall = WallFrom(visit.wall);
    EXPECT_EQ(visit.wall.size(), kWallRecordSize);
    EXPECT_EQ(wall.slots[0].text.text, "second") << c.key;
    EXPECT_EQ(wall.slots[9].text.text, "Hi \xAFthere") << c.key;
    EXPECT_EQ(wall.slots[9].author.text, c.author) << c.key;
    // The redraw after the erase shows the new liner on the tenth row.
    std::size_t erase = visit.line.find(kEraseStart);
    ASSERT_NE(erase, std::string::npos) << c.key;
    EXPECT_NE(visit.line.find(AnsiColor(13, 0) + AnsiGoto(28, 21) + "t", erase), std::string::npos);
    EXPECT_TRUE(EndsWith(visit.line, kClosing));
  }
}

TEST(WallVisit, AnsweringNoSavesNothing) {
  Board board = MakeBoard(kRemote);
  Visit visit = RunVisit(board, "\rHello\rnx");
  EXPECT_EQ(visit.code, 0);
  EXPECT_EQ(visit.wall, WallBytes({}));
  EXPECT_EQ(visit.line.find("NONYMOUS"), std::string::npos);
  EXPECT_EQ(visit.line.find(kEraseStart), std::string::npos);
  EXPECT_TRUE(EndsWith(visit.line, kClosing));
}

TEST(WallVisit, YesWithAnEmptyLinerAsksForTheSignatureButSavesNothing) {
  Board board = MakeBoard(kRemote);
  Visit visit = RunVisit(board, "\r\ryqax");
  EXPECT_EQ(visit.code, 0);
  EXPECT_NE(visit.line.find(AuthorPromptFrames()[1]), std::string::npos);
  EXPECT_EQ(visit.wall, WallBytes({}));
  EXPECT_EQ(visit.line.find(kEraseStart), std::string::npos);
}

TEST(WallVisit, HangUpInTheEditorSavesNothing) {
  Board board = MakeBoard(kRemote);
  DoorProcess door = Launch(board);
  SendToLine(door, "\rHel");
  ASSERT_TRUE(WaitForLine(door, "Hel", kTimeoutMs));
  HangUpLine(door);
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
  EXPECT_NE((door.consoleSeen + door.errorsSeen).find(kBummer), std::string::npos);
  EXPECT_EQ(ReadFileBytes(board.wallPath()), WallBytes({}));
  Dispose(door);
}

TEST(WallVisit, HangUpDuringThePromptSavesNothing) {
  Board board = MakeBoard(kRemote);
  DoorProcess door = Launch(board);
  SendToLine(door, "\rHello\r");
  ASSERT_TRUE(WaitForLine(door, "ANNA SAVE YER", kTimeoutMs));
  HangUpLine(door);
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
  EXPECT_NE((door.consoleSeen + door.errorsSeen).find(kCarrierLost), std::string::npos);
  EXPECT_EQ(ReadFileBytes(board.wallPath()), WallBytes({}));
  Dispose(door);
}

TEST(WallVisit, TheWallAsTheCallerSeesIt) {
  Board board = MakeBoard(kRemote, WallBytes({{"\xAF\xAF"
                                               "AB",
                                               "Bob_7"},
                                              {"hi", "x"}}));
  DoorProcess door = Launch(board);
  // The highlighted item is the last thing drawn before the door waits.
  ASSERT_TRUE(WaitForLine(door, MenuFrame(kDefaults, kAddLiner), kTimeoutMs));
  TerminalView screen = ShowOnTerminal(door.lineSeen, 80, 25, TerminalText::kBytes);
  struct Expect {
    int col, row;
    char ch;
    int colour;
  };
  const Expect cells[] =
      {
          {1, 1, 'W', 1},    {12, 1, 'E', 1},                       // the background
          {25, 12, 'A', 14}, {26, 12, 'B', 14}, {27, 12, ' ', -2},  // codes take no cell
          {25, 13, 'h', 12}, {26, 13, 'i', 12}, {2, 12, 'B', 15},  {3, 12, 'o', 7},
          {4, 12, 'b', 7},   {5, 12, '_', 8},   {6, 12, '7', 8},   {2, 13, 'x', 7},
          {25, 23, 'A', 15},  // the menu bar's first item, highlighted
      };
  for (const Expect& e : cells) {
    const SeenCell cell = CellSeen(screen, e.col, e.row);
    EXPECT_EQ(cell.ch == 0 ? ' ' : cell.ch, static_cast<uint32_t>(e.ch)) << e.col << "," << e.row;
    if (e.colour != -2) {
      EXPECT_EQ(cell.pcColor, e.colour) << e.col << "," << e.row;
    }
  }
  EXPECT_EQ(CellSeen(screen, 25, 23).pcBackground, 4);
  EXPECT_EQ(CellSeen(screen, 39, 23).pcBackground, 0);
  SendToLine(door, " \rx");
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
  Dispose(door);
}

TEST(WallVisit, LocalCtrlCEndsWith255AndSavesNothing) {
  Board board = MakeBoard(kLocal);
  DoorProcess door = Launch(board);
  ASSERT_TRUE(WaitForConsole(door, "BACK TO DA BOARD", kTimeoutMs));
  SendToKeyboard(door, "\rHel");
  ASSERT_TRUE(WaitForConsole(door, "Hel", kTimeoutMs));
  SendToKeyboard(door,
                 "\x03"
                 "lo\ryax");
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 255);
  EXPECT_NE(door.consoleSeen.find("^C"), std::string::npos);
  EXPECT_EQ(door.lineSeen, "");
  EXPECT_EQ(ReadFileBytes(board.wallPath()), WallBytes({}));
  Dispose(door);
}

// The sysop's Ctrl-C is seen while the door writes, not only when it next
// reads a key: pressed while a long background screen is going out to a
// remote caller, it ends the door before the menu is drawn.
TEST(WallVisit, LocalCtrlCWhileTheScreenIsSentEndsBeforeTheMenu) {
  std::string background;
  for (int i = 0; i < 13000; ++i) background += std::string(78, 'x') + "\r\n";
  Board board = MakeTestBoard("wall-visit", kRemote, background, WallBytes({}));
  DoorProcess door = Launch(board);
  // Unread, the console's pipe soon fills and holds the door mid-screen.
  usleep(200 * 1000);
  SendToKeyboard(door, "\x03");
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 255);
  EXPECT_NE(door.consoleSeen.find("^C"), std::string::npos);
  EXPECT_EQ(door.lineSeen.find("ADD A LiNER"), std::string::npos);
  EXPECT_LT(door.lineSeen.size(), background.size());
  Dispose(door);
}

TEST(WallVisit, ClosedKeyboardEndsALocalCall) {
  Board board = MakeBoard(kLocal);
  DoorProcess door = Launch(board);
  ASSERT_TRUE(WaitForConsole(door, "BACK TO DA BOARD", kTimeoutMs));
  CloseKeyboard(door);
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
  EXPECT_NE((door.consoleSeen + door.errorsSeen).find(kBummer), std::string::npos);
  EXPECT_EQ(ReadFileBytes(board.wallPath()), WallBytes({}));
  Dispose(door);
}

// Keys piped in by a script: the keyboard ends right after the last of them,
// and the visit still runs to its closing line.
TEST(WallVisit, KeyboardEndingAfterTheLastKeyStillEndsTheVisitNormally) {
  Board board = MakeBoard(kLocal);
  DoorProcess door = Launch(board);
  SendToKeyboard(door, "\rpiped\ryhx");
  CloseKeyboard(door);
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
  EXPECT_TRUE(EndsWith(door.consoleSeen, kClosing))
      << door.consoleSeen.substr(door.consoleSeen.size() - 80);
  EXPECT_EQ(WallFrom(ReadFileBytes(board.wallPath())).slots[9].text.text, "piped");
  Dispose(door);
}

// The sysop at a UTF-8 terminal types a local liner: what reaches the wall is
// the CP437 text that callers' terminals show, and the echo on the sysop's
// screen is the character typed.
TEST(WallVisit, LocalLinerTypedOnAUnicodeTerminalIsStoredAsCp437) {
  Board board = MakeBoard(kLocal);
  PtyLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.args = {"0"};
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}, {"TERM", "xterm"}, {"LANG", "C.UTF-8"}};
  PtyProcess door = StartInPty(launch);
  ASSERT_GT(door.pid, 0);
  ASSERT_TRUE(WaitForOutput(door, "BACK TO DA BOARD", kTimeoutMs)) << door.output;
  TypeKeys(door, "\r");
  ASSERT_TRUE(WaitForOutput(door, Cp437ToUtf8(HiddenBarSend(kDefaults)), kTimeoutMs));
  std::size_t editing = door.output.size();
  TypeKeys(door, "caf\xc3\xa9 \xe2\x96\xa0");
  EXPECT_TRUE(WaitForOutput(door, "\xe2\x96\xa0", kTimeoutMs, editing));
  EXPECT_NE(door.output.find("caf\xc3\xa9", editing), std::string::npos);
  TypeKeys(door, "\ryhx");
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
  StopPty(door);
  EXPECT_EQ(WallFrom(ReadFileBytes(board.wallPath())).slots[9].text.text, "caf\x82 \xfe");
}

// A host that hangs up with a signal ends the door like a dropped carrier,
// whether the call is remote or local.
TEST(WallVisit, HangupSignalEndsTheVisitInEitherMode) {
  for (uint16_t baud : {kRemote, kLocal}) {
    Board board = MakeBoard(baud);
    DoorProcess door = Launch(board);
    ASSERT_TRUE(WaitForConsole(door, "BACK TO DA BOARD", kTimeoutMs)) << baud;
    if (baud == kLocal) SendToKeyboard(door, "\rHel");
    if (baud == kRemote) SendToLine(door, "\rHel");
    ASSERT_TRUE(WaitForConsole(door, "Hel", kTimeoutMs)) << baud;
    kill(door.pid, SIGHUP);
    EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0) << baud;
    EXPECT_NE((door.consoleSeen + door.errorsSeen).find(kBummer), std::string::npos) << baud;
    EXPECT_EQ(ReadFileBytes(board.wallPath()), WallBytes({})) << baud;
    Dispose(door);
  }
}

TEST(WallVisit, WaitingAtTheMenuUsesLittleCpu) {
  Board board = MakeBoard(kRemote);
  DoorProcess door = Launch(board);
  ASSERT_TRUE(WaitForLine(door, "BACK TO DA BOARD", kTimeoutMs));
  long before = CpuMilliseconds(door);
  usleep(2000000);
  long used = CpuMilliseconds(door) - before;
  EXPECT_LT(used, 200) << "ms of CPU in a 2000 ms wait";
  SendToLine(door, " \rx");
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
  Dispose(door);
}

TEST(WallVisit, EightDoorsSavingAtOnceKeepAllEight) {
  Board board = MakeBoard(kRemote);
  std::vector<DoorProcess> doors;
  for (int node = 1; node <= 8; ++node) {
    doors.push_back(Launch(board));
    SendToLine(doors.back(), "\rnode " + std::to_string(node) + "\ry");
  }
  for (DoorProcess& door : doors) ASSERT_TRUE(WaitForLine(door, "NONYMOUS", kTimeoutMs));
  for (DoorProcess& door : doors) SendToLine(door, "ax");
  for (DoorProcess& door : doors) EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
  for (DoorProcess& door : doors) Dispose(door);
  LinerWall wall = WallFrom(ReadFileBytes(board.wallPath()));
  std::set<std::string> saved;
  for (std::size_t i = 2; i < 10; ++i) saved.insert(wall.slots[i].text.text);
  std::set<std::string> expected;
  for (int node = 1; node <= 8; ++node) expected.insert("node " + std::to_string(node));
  EXPECT_EQ(saved, expected);
}

}  // namespace

// A layout the editor let through (99 liners, the first below row 25, colour
// 31) is brought onto the screen and said: on a real terminal nothing scrolls,
// through the drawing, the editor, the save's erase and redraw.
TEST(WallVisit, SettingsOutOfRangeDrawNothingOutsideTheScreen) {
  ConfigRecord config = DefaultConfig();
  SetConfigField(config, kLinerCount, MakeShortString("99"));
  SetConfigField(config, kFirstLinerRow, MakeShortString("40"));
  SetConfigField(config, kStartColor, MakeShortString("31"));
  std::vector<TestSlot> slots;
  std::string bytes;
  for (int i = 1; i <= 20; ++i) {
    std::string text = "liner " + std::to_string(i) + " " + std::string(56, 'x');
    bytes += std::string(1, '\x38') + text.substr(0, 56);
    std::string author = "Author" + std::to_string(i);
    bytes.resize(bytes.size() + 255 - 56, '\0');
    bytes += std::string(1, static_cast<char>(author.size())) + author;
    bytes.resize(bytes.size() + 255 - author.size(), '\0');
  }
  Board board = MakeTestBoard("wall-range", kRemote, "\x1b[2JTOPROW\r\n", bytes, config);
  DoorProcess door = Launch(board);
  SendToLine(door, "\rhello\ryh");
  ASSERT_TRUE(WaitForLine(door, AnsiGoto(18, 24) + CreditsFrames()[0], kTimeoutMs));
  TerminalView screen = ShowOnTerminal(door.lineSeen, 80, 25, TerminalText::kBytes);
  EXPECT_EQ(RowSeen(screen, 1, 6), "TOPROW");  // nothing scrolled the first row away
  // Twenty liners on rows 6 to 25, the newest at the bottom, in colour 15.
  EXPECT_EQ(RowSeen(screen, 6, 80).substr(24, 7), "liner 2");
  EXPECT_EQ(RowSeen(screen, 25, 80).substr(24, 5), "hello");
  EXPECT_EQ(CellSeen(screen, 25, 25).pcColor, 15);
  SendToLine(door, "x");
  EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0);
  for (const char* said : {"\xFE VLTLINER.CFG: linerCount 99 changed to 20 (the wall holds 1 to 20 liners)\r\n",
                           "\xFE VLTLINER.CFG: firstLinerRow 40 changed to 5 (the last liner would pass row 25)\r\n",
                           "\xFE VLTLINER.CFG: startColor 31 changed to 15 (a liner starts in a colour from 1 to 15)\r\n"}) {
    EXPECT_NE(door.consoleSeen.find(said), std::string::npos) << said;
    EXPECT_EQ(door.lineSeen.find(said + 2), std::string::npos);  // never to the caller
  }
  std::string log = ReadFileBytes(board.folder + "/VELTRIN.LOG");
  EXPECT_NE(log.find("linerCount 99 changed to 20"), std::string::npos) << log;
  Dispose(door);
}

// After the last clear the cursor is home, so the host's next text starts at
// column 1 whatever the terminal does with a clear.
TEST(WallVisit, TheHostsTextAfterTheVisitStartsAtColumnOne) {
  Board board = MakeBoard(kRemote);
  Visit visit = RunVisit(board, " \rx");
  ASSERT_EQ(visit.code, 0);
  TerminalView screen = ShowOnTerminal(visit.line + "HOST MENU", 80, 25, TerminalText::kBytes);
  EXPECT_EQ(RowSeen(screen, 1, 43), "GLOBiX LiNER VERSiON 1.0 - BACK TO DA BOARD");
  EXPECT_EQ(RowSeen(screen, 2, 9), "HOST MENU");
}

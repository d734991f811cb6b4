// The caller's line in either character set: a caller on the door's standard
// streams under a pseudo-terminal, as a stdio host runs the door, has every
// kind of key do what it should, the wall file holds the CP437 characters
// typed, and the UTF-8 caller's screen shows what the CP437 caller's shows,
// cell for cell; the sysop's own UTF-8 terminal types the same liner; and
// background art saved as UTF-8 reaches either caller as the same art saved
// in CP437 would.
#include <gtest/gtest.h>

#include <string>

#include "portable/cp437.h"
#include "store/wall_record.h"
#include "tests/support/board_files.h"
#include "tests/support/caller_charsets.h"
#include "tests/support/door_process.h"
#include "tests/support/pty_process.h"

namespace {

constexpr uint16_t kRemote = 38400;
constexpr int kTimeoutMs = 15000;
constexpr int kQuietMs = 400;

// Reads until what the door sent ends with `tail` (its last send before it
// waits for a key), then until it has said nothing more for a while.
void UntilWaitingAfter(PtyProcess& door, std::string_view tail) {
  for (int waited = 0; !door.output.ends_with(tail) && waited < kTimeoutMs; waited += kQuietMs)
    ReadOutput(door, kQuietMs);
  std::size_t seen;
  do {
    seen = door.output.size();
    ReadOutput(door, kQuietMs);
  } while (door.output.size() != seen);
}

struct StdioVisit {
  std::string menuScreen;    // everything sent up to the menu waiting for a key
  std::string editorScreen;  // and up to the typed liner, before Enter
  std::string liner;         // slot 10 of the wall file afterwards
  int code = -1;
};

StdioVisit VisitOnStdio(const char* charset, const std::string& typed, uint16_t baud = kRemote) {
  TestBoard board = MakeTestBoard("caller-charset", baud, ReadFileBytes(DEMO_SCREEN_PATH),
                                  WallBytes({{"se\xa4or \xfe liner", "Ann"}}));
  PtyLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.args = {"--charset", charset, "0"};
  launch.workFolder = board.folder;
  // A UTF-8 locale either way: the line's character set is the sysop's word.
  launch.env = {{"RA", board.ra}, {"TERM", "xterm"}, {"LANG", "C.UTF-8"}};
  PtyProcess door = StartInPty(launch);
  StdioVisit visit;
  if (!WaitForOutput(door, "BACK TO DA BOARD", kTimeoutMs)) {
    StopPty(door);
    return visit;
  }
  UntilWaitingAfter(door, "ADD A LiNER");  // the bar's highlight
  visit.menuScreen = door.output;
  TypeKeys(door, "\r" + typed);
  UntilWaitingAfter(door, "!");  // the last key's echo
  visit.editorScreen = door.output;
  TypeKeys(door, "\ryhx");
  visit.code = WaitForExit(door, kTimeoutMs);
  StopPty(door);
  std::string wall = ReadFileBytes(board.wallPath());
  std::array<uint8_t, kWallRecordSize> record{};
  std::copy(wall.begin(), wall.begin() + std::min(wall.size(), record.size()), record.begin());
  visit.liner = DecodeWall(record).slots[9].text.text;
  return visit;
}

}  // namespace

TEST(CallerCharset, StdioCallerGetsEveryKeyRightAndTheSameScreenInEitherCharset) {
  StdioVisit cp437 = VisitOnStdio("cp437", EditorKeysFor(false).typed);
  StdioVisit utf8 = VisitOnStdio("utf8", EditorKeysFor(true).typed);
  ASSERT_FALSE(cp437.menuScreen.empty());
  ASSERT_FALSE(utf8.menuScreen.empty());
  EXPECT_EQ(cp437.code, 0);
  EXPECT_EQ(utf8.code, 0);
  EXPECT_EQ(cp437.liner, EditorKeysFor(false).liner);
  EXPECT_EQ(utf8.liner, EditorKeysFor(true).liner);
  // The art's shades and blocks reach the UTF-8 caller as UTF-8, not as bytes.
  EXPECT_NE(utf8.menuScreen.find("\xe2\x96\x91"), std::string::npos);
  EXPECT_EQ(cp437.menuScreen.find("\xe2\x96\x91"), std::string::npos);
  EXPECT_EQ(ScreenDifference(cp437.menuScreen, utf8.menuScreen), "");
  EXPECT_EQ(ScreenDifference(cp437.editorScreen, utf8.editorScreen), "");
}

// The sysop at a UTF-8 terminal (a local call) has the same keys: the
// terminal's sequences decoded by the local keyboard come to the same liner.
TEST(CallerCharset, SysopAtAUtf8TerminalTypesTheSameLiner) {
  StdioVisit local = VisitOnStdio("utf8", EditorKeysFor(true).typed, 0);
  ASSERT_FALSE(local.menuScreen.empty());
  EXPECT_EQ(local.code, 0);
  EXPECT_EQ(local.liner, EditorKeysFor(true).liner);
}

// One door entry for callers of both character sets (a host that turns the
// door's CP437 into UTF-8 for a UTF-8 terminal but passes keys on as typed):
// "é" typed in UTF-8 and in CP437 is stored as the same byte, and the door
// sends exactly what it sends a CP437 line.
TEST(CallerCharset, EitherCharsetEntryStoresBothCallersAlikeAndSendsCp437) {
  const std::string utf8Keys = EditorKeysFor(true).typed + "\xc3\xa9!";
  const std::string cp437Keys = EditorKeysFor(false).typed + "\x82!";
  const std::string liner = EditorKeysFor(false).liner + "\x82!";
  StdioVisit cp437 = VisitOnStdio("cp437", cp437Keys);
  StdioVisit fromUtf8 = VisitOnStdio("auto", utf8Keys);
  StdioVisit fromCp437 = VisitOnStdio("auto", cp437Keys);
  ASSERT_FALSE(cp437.menuScreen.empty());
  EXPECT_EQ(cp437.liner, liner);
  for (const StdioVisit* visit : {&fromUtf8, &fromCp437}) {
    EXPECT_EQ(visit->code, 0);
    EXPECT_EQ(visit->liner, liner);
    EXPECT_EQ(visit->menuScreen, cp437.menuScreen);
    EXPECT_EQ(visit->editorScreen, cp437.editorScreen);
  }
}

namespace {

struct SocketVisit {
  std::string line;
  std::string console;
};

// A visit on a socket that goes straight back to the board.
SocketVisit VisitWithArt(const std::string& art, const char* charset) {
  TestBoard board = MakeTestBoard("utf8-art", kRemote, art, WallBytes({{"hi \xfe", "Ann"}}));
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.args = {"--charset", charset, "3"};
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}};
  DoorProcess door = LaunchDoor(launch);
  SendToLine(door, " \rx");
  WaitForExit(door, kTimeoutMs);
  SocketVisit visit{door.lineSeen, door.consoleSeen + door.errorsSeen};
  Dispose(door);
  return visit;
}

}  // namespace

TEST(CallerCharset, Utf8ArtReachesEitherCallerAsTheSameArtInCp437) {
  const std::string sauce = "\x1aSAUCE00" + std::string(121, '\xb0');
  const std::string cp437Art = ReadFileBytes(DEMO_SCREEN_PATH) + sauce;
  const std::string utf8Art = Cp437ToUtf8(ReadFileBytes(DEMO_SCREEN_PATH)) + sauce;
  const std::string message = "LINESCRN.ANS is UTF-8 art";
  for (const char* charset : {"cp437", "utf8"}) {
    SocketVisit fromCp437 = VisitWithArt(cp437Art, charset);
    SocketVisit fromUtf8 = VisitWithArt(utf8Art, charset);
    ASSERT_NE(fromCp437.line.find("BACK TO DA BOARD"), std::string::npos) << charset;
    EXPECT_EQ(fromUtf8.line, fromCp437.line) << charset;
    EXPECT_NE(fromUtf8.console.find(message), std::string::npos) << charset;
    EXPECT_EQ(fromCp437.console.find(message), std::string::npos) << charset;
  }
}

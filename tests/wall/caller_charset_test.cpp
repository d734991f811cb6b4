// A caller on the door's standard streams under a pseudo-terminal, as a stdio
// host runs the door, in either character set of the line: every kind of key
// does what it should, the wall file holds the CP437 characters typed, and the
// UTF-8 caller's screen shows what the CP437 caller's shows, cell for cell.
#include <gtest/gtest.h>

#include <string>

#include "store/wall_record.h"
#include "tests/support/board_files.h"
#include "tests/support/caller_charsets.h"
#include "tests/support/pty_process.h"

namespace {

constexpr uint16_t kRemote = 38400;
constexpr int kTimeoutMs = 15000;
constexpr int kQuietMs = 400;

// Reads until the door has said nothing for a while: it waits for a key.
void UntilQuiet(PtyProcess& door) {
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

StdioVisit VisitOnStdio(bool utf8) {
  TestBoard board = MakeTestBoard("caller-charset", kRemote, ReadFileBytes(DEMO_SCREEN_PATH),
                                  WallBytes({{"se\xa4or \xfe liner", "Ann"}}));
  PtyLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.args = {"--charset", utf8 ? "utf8" : "cp437", "0"};
  launch.workFolder = board.folder;
  // A UTF-8 locale either way: the line's character set is the sysop's word.
  launch.env = {{"RA", board.ra}, {"TERM", "xterm"}, {"LANG", "C.UTF-8"}};
  PtyProcess door = StartInPty(launch);
  StdioVisit visit;
  if (!WaitForOutput(door, "BACK TO DA BOARD", kTimeoutMs)) {
    StopPty(door);
    return visit;
  }
  UntilQuiet(door);
  visit.menuScreen = door.output;
  TypeKeys(door, "\r");
  UntilQuiet(door);
  TypeKeys(door, EditorKeysFor(utf8).typed);
  UntilQuiet(door);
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
  StdioVisit cp437 = VisitOnStdio(false);
  StdioVisit utf8 = VisitOnStdio(true);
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

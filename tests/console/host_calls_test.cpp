// One whole call per host, started the way that host starts a door: its drop
// file written as it writes it (name, folder, line ends, the values it puts
// on each line), the caller's line handed over as it hands it over (an
// inherited TCP socket, raw telnet or already decoded, or a pty on standard
// input and output under a UTF-8 locale). A first caller adds a liner with a
// byte 255 in it; a second caller, started the same way, sees it on the wall.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"
#include "tests/support/pty_process.h"
#include "tests/support/terminal_view.h"

namespace {

constexpr int kWaitMs = 20000;
const std::string kMenuDrawn = "\x1b[1;37;41m\x1b[23;25HADD A LiNER";
// CP437 block characters in the art: a caller on a pty gets them as these
// bytes whatever the locale, never as UTF-8.
const std::string kBackground = "\x1b[2J\xDB\xB2 WALL \xB2\xDB\r\n";
// A client's telnet negotiation (its window size) that must never become keys.
const std::string kTelnetChatter("\xFF\xFB\x1F\xFF\xFA\x1F\x00\x50\x00\x19\xFF\xF0", 12);

enum class Handover { kSocket, kPty };

struct HostCase {
  const char* host;
  const char* dropPath;  // where the host writes it, below the board folder
  std::string dropText;  // "{fd}" stands for the socket's descriptor number
  Handover handover;
  int fd;       // the socket's descriptor number in the door
  bool telnet;  // the socket carries the caller's raw telnet
  std::vector<std::string> args;  // "{board}" stands for the board folder
};

std::string Lines(const std::vector<std::string>& lines, const char* end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// DOOR.SYS in its 52 lines, as Magicka, Mystic and WWIV write it for a caller
// on standard input and output.
std::string DoorSys52() {
  std::vector<std::string> lines = {
      "COM0:", "38400", "8", "1", "38400", "Y", "N", "Y", "Y", "Jane Caller", "Hometown",
      "00-0000-0000", "00-0000-0000", "SECRET", "20", "5", "01-01-1971", "3540", "59", "GR", "25",
      "N", "", "", "", "7", "", "0", "0", "0", "99999", "01-01-1971", "", "", "Sam Sysop",
      "JaneDoe"};
  while (lines.size() < 52) lines.push_back("0");
  return Lines(lines, "\r\n");
}

std::string Replace(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

// One caller's session on either kind of line, played from the caller's end.
struct Session {
  Handover handover;
  DoorProcess door;
  PtyProcess pty;

  const std::string& Seen() const { return handover == Handover::kPty ? pty.output : door.lineSeen; }
  bool WaitFor(std::string_view needle) {
    return handover == Handover::kPty ? WaitForOutput(pty, needle, kWaitMs)
                                      : WaitForLine(door, needle, kWaitMs);
  }
  void Send(std::string_view keys) {
    if (handover == Handover::kPty) {
      TypeKeys(pty, keys);
    } else {
      SendToLine(door, keys);
    }
  }
  int Exit() {
    return handover == Handover::kPty ? WaitForExit(pty, kWaitMs) : WaitForExit(door, kWaitMs);
  }
  ~Session() {
    if (handover == Handover::kPty) {
      StopPty(pty);
    } else {
      Dispose(door);
    }
  }
};

void StartCall(Session& session, const HostCase& c, const TestBoard& board) {
  std::vector<std::string> args;
  for (const std::string& arg : c.args) args.push_back(Replace(arg, "{board}", board.folder));
  session.handover = c.handover;
  if (c.handover == Handover::kPty) {
    PtyLaunch launch;
    launch.program = VELTRIN_PATH;
    launch.args = args;
    launch.workFolder = board.folder;
    launch.env = {{"PATH", "/usr/bin:/bin"}, {"TERM", "ansi"}, {"LANG", "C.UTF-8"}};
    session.pty = StartInPty(launch);
    return;
  }
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.args = args;
  launch.workFolder = board.folder;
  launch.env = {{"LANG", "C.UTF-8"}};
  launch.line = TestLine::Tcp;
  launch.lineFd = c.fd;
  session.door = LaunchDoor(launch);
}

// What the caller's terminal shows: a telnet client undoes the doubled 255.
std::string ScreenBytes(const HostCase& c, const std::string& seen) {
  return c.telnet ? Replace(seen, "\xFF\xFF", "\xFF") : seen;
}

}  // namespace

TEST(HostCalls, EachHostsCallerAddsALinerTheNextCallerSees) {
  const HostCase cases[] = {
      {"Synchronet, passthru socket", "sbbs/node1/DOOR32.SYS",
       Lines({"2", "{fd}", "38400", "Synchronet BBS for Linux  Version 3.20a", "1", "Jane Caller",
              "JaneDoe", "50", "59", "1", "1"},
             "\n"),
       Handover::kSocket, 7, false, {"{board}/sbbs/node1/DOOR32.SYS"}},
      {"Synchronet, stdio", "sbbs/node1/DOOR32.SYS",
       Lines({"0", "-1", "38400", "Synchronet BBS for Linux  Version 3.20a", "1", "Jane Caller",
              "JaneDoe", "50", "59", "1", "1"},
             "\n"),
       Handover::kPty, 0, false, {"{board}/sbbs/node1/DOOR32.SYS"}},
      {"ENiGMA, stdio, telnet type and no handle", "enigma/drop/node1/DOOR32.SYS",
       Lines({"2", "-1", "38400", "ENiGMA-BBS 0.0.14-beta", "1", "Jane Caller", "JaneDoe", "10",
              "546", "1", "1"},
             "\r\n"),
       Handover::kPty, 0, false, {"{board}/enigma/drop/node1/DOOR32.SYS"}},
      {"ENiGMA, stdio, local type and handle 0", "enigma/drop/node1/DOOR32.SYS",
       Lines({"0", "0", "38400", "ENiGMA-BBS 0.0.14-beta", "1", "Jane Caller", "JaneDoe", "10",
              "546", "1", "1"},
             "\r\n"),
       Handover::kPty, 0, false, {"{board}/enigma/drop/node1/"}},
      {"WWIV, inherited socket", "wwiv/e/1/temp/door32.sys",
       Lines({"0", "{fd}", "38400", "WWIV 5.9.0.3985", "1", "Jane Caller", "JaneDoe", "10", "3540", "1", "1"},
             "\r\n"),
       Handover::kSocket, 5, true, {"{board}/wwiv/e/1/temp/"}},
      {"WWIV, stdio", "wwiv/e/1/temp/door.sys", DoorSys52(), Handover::kPty, 0, false,
       {"{board}/wwiv/e/1/temp/door.sys"}},
      {"a stdio host whose DOOR32.SYS names a socket it did not pass", "node1/door32.sys",
       Lines({"0", "5", "38400", "WWIV 5.9.0.3985", "1", "Jane Caller", "JaneDoe", "10", "3540", "1", "1"},
             "\r\n"),
       Handover::kPty, 0, false, {"{board}/node1/door32.sys"}},
      {"Maximus, door32 socket", "max/node01/door32.sys",
       Lines({"2", "{fd}", "38400", "Maximus 3.03", "1", "JaneDoe", "JaneDoe", "10", "59", "ANSI",
              "1"},
             "\n"),
       Handover::kSocket, 4, true, {"{board}/max/node01/door32.sys"}},
      {"Magicka, socket", "magicka/node1/door32.sys",
       Lines({"2", "{fd}", "38400", "Magicka 0.14", "1", "Jane Caller", "JaneDoe", "10", "59", "1",
              "1"},
             "\r\n"),
       Handover::kSocket, 6, true, {"{board}/magicka/node1/door32.sys"}},
      {"Magicka, stdio", "magicka/node1/door.sys", DoorSys52(), Handover::kPty, 0, false,
       {"{board}/magicka/node1/door.sys"}},
      {"Talisman, stdio", "talisman/temp/1/door32.sys",
       Lines({"2", "0", "38400", "Talisman v0.50", "1", "Jane Caller", "JaneDoe", "10", "59", "1",
              "1"},
             "\r\n"),
       Handover::kPty, 0, false, {"{board}/talisman/temp/1/door32.sys"}},
      {"Mystic, telnet socket", "mystic/temp1/door32.sys",
       Lines({"2", "{fd}", "38400", "Mystic BBS v1.12 A48", "1", "Jane Caller", "JaneDoe", "10",
              "59", "1", "1"},
             "\r\n"),
       Handover::kSocket, 5, true, {"{board}/mystic/temp1/door32.sys"}},
      {"Mystic, SSH caller on stdio", "mystic/temp1/door.sys", DoorSys52(), Handover::kPty, 0,
       false, {"{board}/mystic/temp1/door.sys"}},
  };
  for (const HostCase& c : cases) {
    TestBoard board = MakeTestBoard("host", 38400, kBackground, WallBytes({{"first!", "Ann"}}));
    std::string dropFile = board.folder + "/" + c.dropPath;
    std::string folder = dropFile.substr(0, dropFile.rfind('/'));
    ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
    WriteFileBytes(dropFile, Replace(c.dropText, "{fd}", std::to_string(c.fd)));

    {
      Session first;
      StartCall(first, c, board);
      ASSERT_TRUE(first.WaitFor(kMenuDrawn)) << c.host << "\n" << first.Seen();
      EXPECT_NE(first.Seen().find(kBackground.substr(4)), std::string::npos) << c.host;
      const std::string byte255 = c.telnet ? "\xFF\xFF" : "\xFF";
      if (c.telnet) first.Send(kTelnetChatter);
      // ADD A LiNER, the liner, yes, signed with the handle, a key for the credits.
      first.Send("\rHello " + byte255 + " wall\ryhx");
      EXPECT_EQ(first.Exit(), 0) << c.host << "\n" << first.Seen().substr(first.Seen().find(kMenuDrawn));
    }
    const std::string wall = ReadFileBytes(board.wallPath());
    EXPECT_NE(wall.find("\x0CHello \xFF wall"), std::string::npos) << c.host;
    EXPECT_NE(wall.find("\x07JaneDoe"), std::string::npos) << c.host;

    Session second;
    StartCall(second, c, board);
    ASSERT_TRUE(second.WaitFor(kMenuDrawn)) << c.host;
    TerminalView view = ShowOnTerminal(ScreenBytes(c, second.Seen()), 80, 25, TerminalText::kBytes);
    bool shown = false;
    for (int row = 1; row <= 25; ++row) {
      std::string seen = RowSeen(view, row, 80);
      if (seen.find("Hello") != std::string::npos && seen.find("wall") != std::string::npos &&
          seen.find("JaneDoe") != std::string::npos) {
        shown = true;
      }
    }
    EXPECT_TRUE(shown) << c.host;
    // Byte 255 goes out doubled only where the line carries telnet.
    EXPECT_EQ(second.Seen().find("\xFF\xFF") != std::string::npos, c.telnet) << c.host;
    second.Send(" \rx");  // BACK TO DA BOARD
    EXPECT_EQ(second.Exit(), 0) << c.host;
  }
}

// A host that runs the door on a pty gives it the caller's terminal as
// standard error too: a failed start shows the caller one plain line and none
// of the sysop's words, leaves it up, and ends non-zero.
TEST(HostCalls, AFailedStartOnACallersPtyShowsTheCallerOnePlainLine) {
  for (const char* missing : {"VLTLINER.CFG", "LINESCRN.ANS"}) {
    TestBoard board = MakeTestBoard("host-fail", 38400, kBackground, WallBytes({}));
    WriteFileBytes(board.folder + "/DOOR32.SYS",
                   Lines({"0", "0", "38400", "ENiGMA-BBS 0.0.14-beta", "1", "Jane Caller",
                          "JaneDoe", "10", "546", "1", "1"},
                         "\r\n"));
    unlink((board.folder + "/" + missing).c_str());
    PtyLaunch launch;
    launch.program = VELTRIN_PATH;
    launch.args = {board.folder + "/DOOR32.SYS"};
    launch.workFolder = board.folder;
    launch.env = {{"PATH", "/usr/bin:/bin"}, {"TERM", "ansi"}, {"LANG", "C.UTF-8"}};
    PtyProcess pty = StartInPty(launch);
    const std::string told =
        "\x1b[0m\r\nSorry, this door cannot run right now. The sysop has been told.\r\n";
    EXPECT_TRUE(WaitForOutput(pty, told, kWaitMs)) << missing;
    ReadOutput(pty, 300);
    EXPECT_EQ(pty.exitCode, -1) << missing << ": still showing it";
    TypeKeys(pty, "x");
    EXPECT_EQ(WaitForExit(pty, kWaitMs), 1) << missing;
    EXPECT_EQ(pty.output, told) << missing;
    StopPty(pty);
  }
}

// A caller who hangs up just before the door starts, on a board whose wall
// file does not exist yet: the wall's creation sees the gone caller, and the
// visit ends as every hang-up does, with nothing created.
TEST(HostCalls, AHangUpBeforeTheStartEndsAsAHangUpAlsoWhileTheWallIsCreated) {
  const struct {
    const char* host;
    std::string door32;
  } cases[] = {
      {"WWIV, inherited raw telnet socket",
       Lines({"0", "5", "38400", "WWIV 5.9.0.3985", "1", "Jane Caller", "JaneDoe", "10", "3540",
              "1", "1"},
             "\r\n")},
      {"Synchronet, passthru socket",
       Lines({"2", "5", "38400", "Synchronet BBS for Linux  Version 3.20a", "1", "Jane Caller",
              "JaneDoe", "50", "59", "1", "1"},
             "\n")},
  };
  for (const auto& c : cases) {
    TestBoard board = MakeTestBoard("host-gone", 38400, kBackground, WallBytes({}));
    unlink(board.wallPath().c_str());
    WriteFileBytes(board.folder + "/door32.sys", c.door32);
    DoorLaunch launch;
    launch.program = VELTRIN_PATH;
    launch.args = {board.folder + "/door32.sys"};
    launch.workFolder = board.folder;
    launch.line = TestLine::Tcp;
    launch.lineFd = 5;
    launch.callerGone = true;
    DoorProcess door = LaunchDoor(launch);
    EXPECT_EQ(WaitForExit(door, kWaitMs), 0) << c.host << "\n" << door.consoleSeen;
    EXPECT_NE(door.consoleSeen.find("\xFE BUMMER! User hanged up on ya"), std::string::npos)
        << c.host << "\n" << door.consoleSeen;
    EXPECT_EQ(door.consoleSeen.find("Operation canceled"), std::string::npos) << c.host;
    EXPECT_FALSE(FileExists(board.wallPath())) << c.host;
    Dispose(door);
  }
}

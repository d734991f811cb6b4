// One whole call per host, started the way that host starts a door: its drop
// file written as it writes it (name, folder, line ends, the values it puts
// on each line), the caller's line handed over as it hands it over (an
// inherited TCP socket, raw telnet or already decoded, or a pty on standard
// input and output under a UTF-8 locale), and for the hand-over each host's
// recipe gives, the command line read from that recipe's file and run as the
// host runs it (its own argument list, a shell, or the recipe's script, with
// the host's codes filled in). A first caller adds a liner with a byte 255 in
// it; a second caller, started the same way, sees it on the wall.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"
#include "tests/support/program_exec.h"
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

const std::string kRecipes = std::string(VELTRIN_SOURCE_DIR) + "/recipes/";

enum class Handover { kSocket, kPty };

// How the host runs a recipe's command line.
enum class Runs {
  kArgs,    // no recipe: the door with `args`
  kArgv,    // the host's own argument list (ENiGMA's cmd and args, Synchronet's split line)
  kShell,   // /bin/sh -c with the line
  kScript,  // the recipe's script, given `args` as the host passes them
};

struct HostCase {
  const char* host;
  const char* dropPath;  // where the host writes it, below the board folder
  std::string dropText;  // "{fd}" stands for the socket's descriptor number
  Handover handover;
  int fd;       // the socket's descriptor number in the door
  bool telnet;  // the socket carries the caller's raw telnet
  std::vector<std::string> args;  // "{board}" stands for the board folder, "{drop}" the drop file
  const char* recipe = nullptr;   // the file under recipes/ that holds the command line
  const char* key = nullptr;      // the command is the rest of the line after this
  Runs runs = Runs::kArgs;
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

// Every `key` in `text` replaced, the replacements themselves left alone.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at = 0; (at = text.find(key, at)) != std::string::npos; at += value.size()) {
    text.replace(at, key.size(), value);
  }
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

// The recipes' paths on this board: the installed door is the built one (as a
// shell can start it), the door's folder is the board, every host folder lies
// below it.
std::string OnBoard(std::string text, const std::string& board) {
  text = Replace(text, "/usr/bin/veltrin", ShellStartable(VELTRIN_PATH, board + "/emulated"));
  for (const char* doorFolder : {"/bbs/doors/veltrin", "/sbbs/xtrn/veltrin"}) {
    text = Replace(text, doorFolder, board);
  }
  text = Replace(text, "/bbs/", board + "/");
  return Replace(text, "/mystic/", board + "/mystic/");
}

// The value on the line that starts with `key` (leading blanks aside), its
// quotes and a closing comma taken off.
std::string ValueAfter(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
    std::string value = line.substr(at + key.size());
    if (value.ends_with(",")) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  ADD_FAILURE() << "no line starting with " << key;
  return "";
}

// ENiGMA's cmd and the quoted lines of its args list, as it passes them.
std::vector<std::string> EnigmaArgv(const std::string& text) {
  std::vector<std::string> argv = {ValueAfter(text, "cmd: ")};
  std::size_t at = text.find("args: [\n") + 8;
  std::size_t end = text.find(']', at);
  std::istringstream lines(text.substr(at, end - at));
  for (std::string line; std::getline(lines, line);) {
    std::size_t open = line.find('"');
    if (open != std::string::npos) argv.push_back(line.substr(open + 1, line.rfind('"') - open - 1));
  }
  return argv;
}

std::vector<std::string> SplitOnSpaces(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The host's codes for the drop file, its folder and the node.
std::string WithHostCodes(std::string text, const std::string& dropFile) {
  for (const char* code : {"%f", "%E", "{dropFilePath}"}) text = Replace(text, code, dropFile);
  text = Replace(text, "%n", dropFile.substr(0, dropFile.rfind('/')));
  return Replace(text, "%3", "1");
}

// The recipes' scripts laid in the board's door folder as a sysop copies them,
// run bits and all.
void CopyScripts(const std::string& board) {
  for (const char* name : {"magicka.sh", "mystic.sh", "talisman.sh", "stdio-host.sh"}) {
    std::string path = board + "/" + name;
    WriteFileBytes(path, OnBoard(ReadFileBytes(kRecipes + name), board));
    struct stat facts {};
    ASSERT_EQ(stat((kRecipes + name).c_str(), &facts), 0);
    chmod(path.c_str(), facts.st_mode & 07777);
  }
}

// The program and arguments the host starts, and the folder it starts them
// in: a host that runs a shell or a script starts elsewhere, so the recipe's
// own cd is what finds the door's folder.
struct Command {
  std::string program = VELTRIN_PATH;
  std::vector<std::string> args;
  std::string folder;
};

Command HostCommand(const HostCase& c, const TestBoard& board, const std::string& dropFile) {
  Command command;
  command.folder = board.folder;
  auto expand = [&](const std::string& text) {
    return WithHostCodes(OnBoard(text, board.folder), dropFile);
  };
  std::vector<std::string> passed;
  for (const std::string& arg : c.args) {
    passed.push_back(Replace(Replace(arg, "{board}", board.folder), "{drop}", dropFile));
  }
  if (c.runs == Runs::kArgs) {
    command.args = passed;
    return command;
  }
  const std::string text = ReadFileBytes(kRecipes + c.recipe);
  std::vector<std::string> argv;
  switch (c.runs) {
    case Runs::kArgv:
      argv = c.key == nullptr ? EnigmaArgv(text) : SplitOnSpaces(ValueAfter(text, c.key));
      for (std::string& word : argv) word = expand(word);
      command.program = argv.front();
      command.args.assign(argv.begin() + 1, argv.end());
      return command;
    case Runs::kShell:
      command.program = "/bin/sh";
      command.args = {"-c", expand(ValueAfter(text, c.key))};
      break;
    case Runs::kScript:
      command.program = c.key == nullptr ? board.folder + "/" + c.recipe : expand(ValueAfter(text, c.key));
      command.args = passed;
      break;
    case Runs::kArgs:
      break;
  }
  command.folder = "/";
  return command;
}

void StartCall(Session& session, const HostCase& c, const TestBoard& board,
               const std::string& dropFile) {
  Command command = HostCommand(c, board, dropFile);
  session.handover = c.handover;
  if (c.handover == Handover::kPty) {
    PtyLaunch launch;
    launch.program = command.program;
    launch.args = command.args;
    launch.workFolder = command.folder;
    launch.env = {{"PATH", "/usr/bin:/bin"}, {"TERM", "ansi"}, {"LANG", "C.UTF-8"}};
    session.pty = StartInPty(launch);
    return;
  }
  DoorLaunch launch;
  launch.program = command.program;
  launch.args = command.args;
  launch.workFolder = command.folder;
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
       Handover::kSocket, 7, false, {}, "synchronet-xtrn.ini", "cmd=", Runs::kArgv},
      {"Synchronet, stdio", "sbbs/node1/DOOR32.SYS",
       Lines({"0", "-1", "38400", "Synchronet BBS for Linux  Version 3.20a", "1", "Jane Caller",
              "JaneDoe", "50", "59", "1", "1"},
             "\n"),
       Handover::kPty, 0, false, {"{board}/sbbs/node1/DOOR32.SYS"}},
      {"ENiGMA, stdio, telnet type and no handle", "enigma/drop/node1/DOOR32.SYS",
       Lines({"2", "-1", "38400", "ENiGMA-BBS 0.0.14-beta", "1", "Jane Caller", "JaneDoe", "10",
              "546", "1", "1"},
             "\r\n"),
       Handover::kPty, 0, false, {}, "enigma-door.hjson", nullptr, Runs::kArgv},
      {"ENiGMA, stdio, local type and handle 0", "enigma/drop/node1/DOOR32.SYS",
       Lines({"0", "0", "38400", "ENiGMA-BBS 0.0.14-beta", "1", "Jane Caller", "JaneDoe", "10",
              "546", "1", "1"},
             "\r\n"),
       Handover::kPty, 0, false, {}, "enigma-door.hjson", nullptr, Runs::kArgv},
      {"WWIV, inherited socket", "wwiv/e/1/temp/door32.sys",
       Lines({"0", "{fd}", "38400", "WWIV 5.9.0.3985", "1", "Jane Caller", "JaneDoe", "10", "3540", "1", "1"},
             "\r\n"),
       Handover::kSocket, 5, true, {}, "wwiv-chain.json", "\"filename\": ", Runs::kShell},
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
       Handover::kSocket, 4, true, {}, "maximus-menu.toml", "arguments = ", Runs::kShell},
      {"Magicka, socket", "magicka/node1/door32.sys",
       Lines({"2", "{fd}", "38400", "Magicka 0.14", "1", "Jane Caller", "JaneDoe", "10", "59", "1",
              "1"},
             "\r\n"),
       Handover::kSocket, 6, true, {"{board}/magicka/node1/door32.sys"}},
      {"Magicka, stdio", "magicka/node1/door.sys", DoorSys52(), Handover::kPty, 0, false,
       {"1", "6"}, "magicka-doors.ini", "Command = ", Runs::kScript},
      {"Talisman, stdio", "talisman/temp/1/door32.sys",
       Lines({"2", "0", "38400", "Talisman v0.50", "1", "Jane Caller", "JaneDoe", "10", "59", "1",
              "1"},
             "\r\n"),
       Handover::kPty, 0, false, {"1"}, "talisman-menu.toml", "data = ", Runs::kScript},
      {"Mystic, telnet socket", "mystic/temp1/door32.sys",
       Lines({"2", "{fd}", "38400", "Mystic BBS v1.12 A48", "1", "Jane Caller", "JaneDoe", "10",
              "59", "1", "1"},
             "\r\n"),
       Handover::kSocket, 5, true, {}, "mystic-menu.txt", "Data    : ", Runs::kShell},
      {"Mystic, SSH caller on stdio", "mystic/temp1/door.sys", DoorSys52(), Handover::kPty, 0,
       false, {"{board}/mystic/temp1/door.sys"}},
      {"a stdio host, its script", "node2/door.sys", DoorSys52(), Handover::kPty, 0, false,
       {"{drop}"}, "stdio-host.sh", nullptr, Runs::kScript},
  };
  for (const HostCase& c : cases) {
    TestBoard board = MakeTestBoard("host", 38400, kBackground, WallBytes({{"first!", "Ann"}}));
    std::string dropFile = board.folder + "/" + c.dropPath;
    std::string folder = dropFile.substr(0, dropFile.rfind('/'));
    ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
    WriteFileBytes(dropFile, Replace(c.dropText, "{fd}", std::to_string(c.fd)));
    CopyScripts(board.folder);
    // Every recipe's first step: the door's folder checked as a visit finds it.
    ProgramRun check = RunProgramToEnd(VELTRIN_PATH, {"--check", board.folder}, "/", kWaitMs);
    ASSERT_EQ(check.code, 0) << c.host << "\n" << check.out << check.err;

    {
      Session first;
      StartCall(first, c, board, dropFile);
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
    StartCall(second, c, board, dropFile);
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

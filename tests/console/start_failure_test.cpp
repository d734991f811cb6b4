// Every way the door's start can fail, run on the built door: the message
// lines exactly as they stand, the one line of detail after them, the exit
// code, and on the caller's line nothing at all, or once the line is open one
// plain line saying the door cannot run (left up until a key comes).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

const std::string kUsage =
    "\xFE None or incorrect parameters supplied\r\n"
    "\xFE Startup as Menu-Type 7 : VELTRiN.EXE *P\r\n"
    "\xFE                          VELTRiN.EXE <COMPORT>\x07\r\n";
const std::string kUsageEnd = "; veltrin --help lists the forms\r\n\r\n";
const std::string kNoDriver = "\xFE Error during fossil installation\x07\r\n";
const std::string kNoConfig =
    "\xFE Error while reading VLTLINER.CFG, start VLTSETUP.EXE, Halting\x07\r\n";
const std::string kNoBackground = "\xFE Error while reading LINESCRN.ANS, halting\x07 \r\n";
const std::string kCannotRun =
    "\x1b[0m\r\nSorry, this door cannot run right now. The sysop has been told.\r\n";

std::string ShortRecord(const std::string& name, const std::string& path, int size) {
  return "\xFE " + name + ": Disk read error (file shorter than its record)\r\n  tried " + path +
         ": shorter than " + std::to_string(size) + " bytes\r\n";
}

std::string Door32(const std::string& commType, const std::string& handle) {
  return commType + "\r\n" + handle + "\r\n38400\r\nTest BBS\r\n1\r\nJane Caller\r\nJaneDoe\r\n";
}

// What a case does to one file of the board (a path below its folder) first.
enum class Put { kKeep, kNothing, kFolder, kFifo, kBytes };

struct StartFailure {
  const char* name;
  std::vector<std::string> args;  // "{board}" stands for the board's folder
  const char* dropName = "";      // a drop file written into the board; "" for none
  std::string dropText = "";
  std::string console = "";  // the whole of it, "{board}" and "{ra}" standing for the folders
  int code = 0;
  TestLine line = TestLine::UnixSocket;
  bool removeExitInfo = false;
  const char* openAsFour = "";  // this board file opened as descriptor 4 by the host
  const char* removeFromRa = "";  // a drop file taken out of the folder "RA" names
  const char* boardFile = "";
  Put put = Put::kKeep;
  std::string bytes = "";  // for Put::kBytes
  bool told = false;        // the line was open: the caller is told the door cannot run
};

void Change(const TestBoard& board, const StartFailure& c) {
  if (c.put == Put::kKeep) return;
  const std::string path = board.folder + "/" + c.boardFile;
  unlink(path.c_str());
  if (c.put == Put::kFolder) mkdir(path.c_str(), 0755);
  if (c.put == Put::kFifo) mkfifo(path.c_str(), 0644);
  if (c.put == Put::kBytes) WriteFileBytes(path, c.bytes);
}

std::string Expand(std::string text, const TestBoard& board) {
  for (auto [key, value] : {std::pair<std::string, std::string>{"{board}", board.folder},
                            {"{ra}", board.ra}}) {
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  }
  return text;
}

}  // namespace

TEST(StartFailure, EachTellsTheSysopWhatAndWhereAndExitsNonZero) {
  const StartFailure cases[] = {
      {"no parameter", {}, "", "",
       kUsage + "  no PORT, DROPFILE or FOLDER given" + kUsageEnd, 240},
      {"not a port", {"COM1"}, "", "",
       kUsage + "  \"COM1\" is no port number, DOOR32.SYS, DOOR.SYS or folder" + kUsageEnd, 240},
      {"port out of range", {"65539"}, "", "",
       kUsage + "  \"65539\" is out of range: a port is a descriptor from 0 to 65535" + kUsageEnd,
       240},
      {"unknown option", {"--bogus", "3"}, "", "",
       kUsage + "  unknown option \"--bogus\"" + kUsageEnd, 240},
      {"option after the parameter", {"3", "--local"}, "", "",
       kUsage + "  options go before the parameter, not after it (\"--local\")" + kUsageEnd, 240},
      {"bad --telnet", {"--telnet", "maybe", "3"}, "", "",
       kUsage + "  --telnet needs on, off or auto, not \"maybe\"" + kUsageEnd, 240},
      {"call file missing", {"3"}, "", "",
       "\xFE Error while reading EXITINFO.BBS, Halting\x07\r\n"
       "  tried {ra}/EXITINFO.BBS: No such file or directory; a host that writes DOOR32.SYS: "
       "give its path (or %f) instead of a socket number\r\n",
       241, TestLine::UnixSocket, true},
      {"who-is-on file missing", {"3"}, "", "",
       "\xFE USERON.BBS: No such file or directory\r\n  tried {ra}/USERON.BBS\r\n", 2,
       TestLine::UnixSocket, false, "", "USERON.BBS"},
      {"port not open", {"7"}, "", "", kNoDriver + "  descriptor 7 is not open (the command line)\r\n",
       243},
      {"port is a regular file", {"4"}, "", "",
       kNoDriver + "  descriptor 4 is a regular file (the command line)\r\n", 243,
       TestLine::UnixSocket, false, "VLTLINER.CFG"},
      {"DOOR32.SYS missing", {"DOOR32.SYS"}, "", "",
       "\xFE Error in DOOR32.SYS: cannot read it (No such file or directory), Halting\x07\r\n"
       "  tried {board}/DOOR32.SYS\r\n",
       241},
      {"DOOR32.SYS handle not open", {"DOOR32.SYS"}, "DOOR32.SYS", Door32("2", "9"),
       kNoDriver + "  descriptor 9 is not open (line 2 of {board}/DOOR32.SYS)\r\n", 243},
      {"DOOR32.SYS handle a regular file", {"DOOR32.SYS"}, "DOOR32.SYS", Door32("1", "4"),
       kNoDriver + "  descriptor 4 is a regular file (line 2 of {board}/DOOR32.SYS)\r\n", 243,
       TestLine::UnixSocket, false, "VLTLINER.CFG"},
      {"DOOR32.SYS handle not a number", {"DOOR32.SYS"}, "DOOR32.SYS", Door32("2", "three"),
       "\xFE Error in DOOR32.SYS: line 2 (comm handle) is not a number, Halting\x07\r\n"
       "  {board}/DOOR32.SYS line 2 holds \"three\"\r\n",
       242},
      {"DOOR32.SYS handle out of range", {"DOOR32.SYS"}, "DOOR32.SYS", Door32("2", "99999999999"),
       "\xFE Error in DOOR32.SYS: line 2 (comm handle) is out of range, Halting\x07\r\n"
       "  {board}/DOOR32.SYS line 2 holds \"99999999999\"\r\n",
       242},
      {"DOOR32.SYS comm type", {"DOOR32.SYS"}, "DOOR32.SYS", Door32("telnet", "3"),
       "\xFE Error in DOOR32.SYS: line 1 (comm type) is not 0, 1 or 2, Halting\x07\r\n"
       "  {board}/DOOR32.SYS line 1 holds \"telnet\"\r\n",
       242},
      {"DOOR32.SYS cut short", {"DOOR32.SYS"}, "DOOR32.SYS", "2\r\n3\r\n38400\r\nTest BBS\r\n1\r\n",
       "\xFE Error in DOOR32.SYS: line 6 is missing (needs 7 lines), Halting\x07\r\n"
       "  {board}/DOOR32.SYS ends before line 6\r\n",
       242},
      {"DOOR32.SYS empty", {"{board}/door32.sys"}, "door32.sys", "",
       "\xFE Error in {board}/door32.sys: line 1 is missing (needs 7 lines), Halting\x07\r\n"
       "  {board}/door32.sys ends before line 1\r\n",
       242},
      {"DOOR.SYS cut short", {"DOOR.SYS"}, "DOOR.SYS", "COM0:\r\n0\r\n8\r\n1\r\n",
       "\xFE Error in DOOR.SYS: line 5 is missing (needs 10 lines), Halting\x07\r\n"
       "  {board}/DOOR.SYS ends before line 5\r\n",
       242},
      {"DOOR.SYS --line not open", {"--line", "8", "DOOR.SYS"}, "DOOR.SYS",
       "COM1:\r\n0\r\n8\r\n1\r\nY\r\nY\r\nY\r\nY\r\nY\r\nJane Caller\r\n",
       kNoDriver + "  descriptor 8 is not open (--line)\r\n", 243},
      {"folder without a drop file", {"{board}/ra"}, "", "",
       "\xFE Error in {board}/ra: it holds no DOOR32.SYS or DOOR.SYS, Halting\x07\r\n"
       "  looked in {board}/ra\r\n",
       241, TestLine::UnixSocket, true},
      {.name = "call file short", .args = {"3"},
       .console = ShortRecord("EXITINFO.BBS", "{ra}/EXITINFO.BBS", 2363), .code = 100,
       .boardFile = "ra/EXITINFO.BBS", .put = Put::kBytes, .bytes = std::string(100, '\0')},
      {.name = "who-is-on file short", .args = {"3"},
       .console = ShortRecord("USERON.BBS", "{ra}/USERON.BBS", 214), .code = 100,
       .boardFile = "ra/USERON.BBS", .put = Put::kBytes, .bytes = std::string(213, '\0')},
      {.name = "configuration missing", .args = {"3"},
       .console = kNoConfig + "  tried {board}/VLTLINER.CFG: No such file or directory\r\n",
       .code = 1, .boardFile = "VLTLINER.CFG", .put = Put::kNothing, .told = true},
      {.name = "configuration a folder", .args = {"3"},
       .console = kNoConfig + "  tried {board}/VLTLINER.CFG: Is a directory\r\n", .code = 1,
       .boardFile = "VLTLINER.CFG", .put = Put::kFolder, .told = true},
      {.name = "configuration short", .args = {"3"},
       .console = ShortRecord("VLTLINER.CFG", "{board}/VLTLINER.CFG", 6400), .code = 100,
       .boardFile = "VLTLINER.CFG", .put = Put::kBytes, .bytes = std::string(6399, '\0'), .told = true},
      {.name = "background missing", .args = {"3"},
       .console = kNoBackground + "  tried {board}/LINESCRN.ANS: No such file or directory\r\n",
       .code = 1, .boardFile = "LINESCRN.ANS", .put = Put::kNothing, .told = true},
      {.name = "background a folder", .args = {"3"},
       .console = kNoBackground + "  tried {board}/LINESCRN.ANS: Is a directory\r\n", .code = 1,
       .boardFile = "LINESCRN.ANS", .put = Put::kFolder, .told = true},
      {.name = "background a FIFO", .args = {"3"},
       .console = kNoBackground + "  tried {board}/LINESCRN.ANS: Not a regular file\r\n",
       .code = 1, .boardFile = "LINESCRN.ANS", .put = Put::kFifo, .told = true},
      {.name = "wall short", .args = {"3"},
       .console = ShortRecord("LINEDATA.DAT", "{board}/LINEDATA.DAT", 10240), .code = 100,
       .boardFile = "LINEDATA.DAT", .put = Put::kBytes, .bytes = std::string(10239, '\0'), .told = true},
      {.name = "wall a FIFO", .args = {"3"},
       .console = "\xFE LINEDATA.DAT: Not a regular file\r\n  tried {board}/LINEDATA.DAT\r\n",
       .code = 22, .boardFile = "LINEDATA.DAT", .put = Put::kFifo, .told = true},
  };
  for (const StartFailure& c : cases) {
    TestBoard board = MakeTestBoard("start-failure", 38400, "WALL\r\n", WallBytes({}));
    if (c.removeExitInfo) {
      unlink((board.ra + "/EXITINFO.BBS").c_str());
      unlink((board.ra + "/USERON.BBS").c_str());
    }
    if (*c.removeFromRa) unlink((board.ra + "/" + c.removeFromRa).c_str());
    if (*c.dropName) WriteFileBytes(board.folder + "/" + c.dropName, c.dropText);
    Change(board, c);
    DoorLaunch launch;
    launch.program = VELTRIN_PATH;
    launch.workFolder = board.folder;
    launch.env = {{"RA", board.ra}};
    launch.line = c.line;
    launch.args.clear();
    for (const std::string& arg : c.args) launch.args.push_back(Expand(arg, board));
    if (*c.openAsFour) launch.openFiles = {{4, c.openAsFour}};
    DoorProcess door = LaunchDoor(launch);
    if (c.told) {
      EXPECT_TRUE(WaitForLine(door, kCannotRun, 10000)) << c.name;
      SendToLine(door, " ");
    }
    EXPECT_EQ(WaitForExit(door, 10000), c.code) << c.name;
    EXPECT_EQ(door.consoleSeen, Expand(c.console, board)) << c.name;
    EXPECT_EQ(door.lineSeen, c.told ? kCannotRun : "") << c.name;
    Dispose(door);
  }
}

// A host that keeps the door's messages in a log file or reads them from a
// pipe gets them in the locale's character set: "■" as UTF-8 under a UTF-8
// locale, the CP437 byte otherwise.
TEST(StartFailure, MessagesToAPipeFollowTheLocale) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> env;
    std::string marker;
  };
  const Case cases[] = {
      {{{"LANG", "C.UTF-8"}}, "\xE2\x96\xA0"},
      {{{"LC_ALL", "en_US.utf8"}, {"LANG", "C"}}, "\xE2\x96\xA0"},
      {{{"LANG", "C"}}, "\xFE"},
      {{}, "\xFE"},
  };
  for (const Case& c : cases) {
    TestBoard board = MakeTestBoard("start-locale", 38400, "WALL\r\n", WallBytes({}));
    unlink((board.folder + "/VLTLINER.CFG").c_str());
    DoorLaunch launch;
    launch.program = VELTRIN_PATH;
    launch.workFolder = board.folder;
    launch.env = c.env;
    launch.env.push_back({"RA", board.ra});
    DoorProcess door = LaunchDoor(launch);
    EXPECT_TRUE(WaitForLine(door, kCannotRun, 10000));
    SendToLine(door, " ");  // the caller has read it
    EXPECT_EQ(WaitForExit(door, 10000), 1);
    EXPECT_TRUE(door.consoleSeen.starts_with(
        c.marker + " Error while reading VLTLINER.CFG, start VLTSETUP.EXE, Halting\x07\r\n"))
        << c.marker << door.consoleSeen;
    EXPECT_EQ(door.lineSeen, kCannotRun);
    Dispose(door);
  }
}

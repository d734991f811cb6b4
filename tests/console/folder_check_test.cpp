// `veltrin --check` on broken door folders: each broken piece is named on its
// own line with its path, the exit code is the one the visit would end with,
// and the items that do not depend on the broken one are still checked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr int kWaitMs = 20000;
constexpr uid_t kNobody = 65534;

std::string Door32() {
  return "2\r\n3\r\n38400\r\nTest BBS\r\n1\r\nJane Caller\r\nJaneDoe\r\n100\r\n60\r\n1\r\n1\r\n";
}

ConfigRecord Config(std::initializer_list<std::pair<std::size_t, const char*>> fields) {
  ConfigRecord record = DefaultConfig();
  for (auto [field, text] : fields) SetConfigField(record, field, MakeShortString(text));
  return record;
}

struct BrokenFolder {
  const char* name;
  std::function<void(const TestBoard&)> breakIt;
  std::vector<std::string> args;  // after --check; "{board}" is the folder
  int code;
  std::vector<std::string> lines;  // each expected in the report, "{board}" expanded
  uid_t user = 0;
  const char* workFolder = "/";  // where the host starts the door; "{board}" for the board
};

std::string Expand(std::string text, const TestBoard& board) {
  for (std::size_t at; (at = text.find("{board}")) != std::string::npos;) {
    text.replace(at, 7, board.folder);
  }
  return text;
}

ProgramRun RunCheck(const TestBoard& board, const BrokenFolder& c) {
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.args = {"--check"};
  for (const std::string& arg : c.args) launch.args.push_back(Expand(arg, board));
  launch.workFolder = Expand(c.workFolder, board);
  launch.line = TestLine::None;
  launch.keyboard = false;
  launch.user = c.user;
  launch.group = c.user;
  DoorProcess door = LaunchDoor(launch);
  ProgramRun run;
  run.code = WaitForExit(door, kWaitMs);
  run.out = door.consoleSeen;
  Dispose(door);
  return run;
}

}  // namespace

TEST(FolderCheck, NamesEachBrokenPieceWithItsPathAndFails) {
  const uid_t unprivileged = geteuid() == 0 ? kNobody : 0;
  const BrokenFolder cases[] = {
      {"whole",
       [](const TestBoard&) {},
       {"{board}"},
       0,
       {"  ok     VLTLINER.CFG  {board}/VLTLINER.CFG\n",
        "  ok     LINESCRN.ANS  {board}/LINESCRN.ANS\n",
        "  ok     LINEDATA.DAT  {board}/LINEDATA.DAT\n",
        "  ok     save          {board}/LINEDATA.DAT: replaced whole",
        "  ok     VELTRIN.LOG   {board}/VELTRIN.LOG\n",
        "  ok     LINEHIST.TXT  {board}/LINEHIST.TXT\n", "\nA visit would start and save.\n"}},
      {"no screen",
       [](const TestBoard& b) { unlink((b.folder + "/LINESCRN.ANS").c_str()); },
       {"{board}"},
       1,
       {"  FAILED LINESCRN.ANS  Error while reading LINESCRN.ANS, halting (tried "
        "{board}/LINESCRN.ANS: No such file or directory)\n",
        "  ok     LINEDATA.DAT  {board}/LINEDATA.DAT\n", "(exit code 1).\n"}},
      {"no wall folder",
       [](const TestBoard& b) {
         WriteConfigFile(b.folder, Config({{kDataPath, "gone\\"}}));
       },
       {"{board}"},
       1,
       {"  FAILED LINESCRN.ANS  Error while reading LINESCRN.ANS, halting (tried "
        "{board}/gone/LINESCRN.ANS: No such file or directory)\n",
        "  FAILED LINEDATA.DAT  {board}/gone/LINEDATA.DAT: not there, and cannot be made there",
        "  FAILED save          LINEDATA.DAT cannot be saved ({board}/gone/LINEDATA.DAT: "}},
      {"unwritable wall",
       [](const TestBoard& b) {
         chmod((b.folder + "/VLTLINER.CFG").c_str(), 0666);  // shared with the nodes' users
         chmod(b.wallPath().c_str(), 0444);
         chmod(b.folder.c_str(), 0555);
       },
       {"{board}"},
       EACCES,
       {"  ok     LINEDATA.DAT  {board}/LINEDATA.DAT\n",
        "  FAILED save          LINEDATA.DAT cannot be saved ({board}/LINEDATA.DAT: Permission "
        "denied)\n",
        "  note   VELTRIN.LOG   {board}/VELTRIN.LOG cannot be written (Permission denied): visits "
        "go on without it\n"},
       unprivileged},
      {"broken configuration",
       [](const TestBoard& b) {
         WriteFileBytes(b.folder + "/VLTLINER.CFG", std::string(100, '\0'));
       },
       {"{board}"},
       100,
       {"  FAILED VLTLINER.CFG  VLTLINER.CFG: Disk read error (file shorter than its record) "
        "(tried {board}/VLTLINER.CFG: shorter than 6400 bytes)\n",
        "  skip   LINESCRN.ANS  its folder is named in VLTLINER.CFG\n"}},
      {"missing drop file",
       [](const TestBoard&) {},
       {"node1/door32.sys"},
       241,
       {"  FAILED drop file     Error in {board}/node1/door32.sys: cannot read it (No such file or "
        "directory), Halting (tried {board}/node1/door32.sys)\n",
        "  ok     VLTLINER.CFG  {board}/VLTLINER.CFG\n"},
       0,
       "{board}"},
      // With a drop file, the door's folder is the one the host starts it in.
      {"a drop file from another folder",
       [](const TestBoard& b) {
         mkdir((b.folder + "/node1").c_str(), 0755);
         WriteFileBytes(b.folder + "/node1/DOOR32.SYS", Door32());
       },
       {"{board}/node1/DOOR32.SYS"},
       1,
       {"Door folder /\n",
        "  ok     drop file     {board}/node1/DOOR32.SYS: caller \"JaneDoe\", node 1\n",
        "  FAILED VLTLINER.CFG  Error while reading VLTLINER.CFG, start VLTSETUP.EXE, Halting"}},
      {"settings out of range",
       [](const TestBoard& b) {
         WriteConfigFile(
             b.folder, Config({{kLinerCount, "99"}, {kFirstLinerRow, "40"}, {kStartColor, "31"}}));
       },
       {"{board}"},
       0,
       {"  note   setting       VLTLINER.CFG: startColor 31 changed to 15 (a liner starts in a "
        "colour from 1 to 15)\n",
        "  note   setting       VLTLINER.CFG: linerCount 99 changed to 20 (the wall holds 1 to 20 "
        "liners)\n",
        "  note   setting       VLTLINER.CFG: firstLinerRow 40 changed to 5 (the last liner would "
        "pass row 25)\n",
        "\nA visit would start and save.\n"}},
  };
  for (const BrokenFolder& c : cases) {
    TestBoard board = MakeTestBoard("folder-check", 38400, "\x1b[2JWALL\r\n", WallBytes({}));
    chmod(board.folder.c_str(), 0755);
    c.breakIt(board);
    ProgramRun run = RunCheck(board, c);
    EXPECT_EQ(run.code, c.code) << c.name << "\n" << run.out;
    for (const std::string& line : c.lines) {
      EXPECT_NE(run.out.find(Expand(line, board)), std::string::npos)
          << c.name << ": no " << Expand(line, board) << "\nin\n"
          << run.out;
    }
    chmod(board.folder.c_str(), 0755);
  }
}

// The built door started from DOOR32.SYS as a socket host starts it: each
// start-up failure with its exact words for the sysop and exit code 0, and a
// local call that never touches the line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

const std::string kUsage =
    "\xFE None or incorrect parameters supplied\r\n"
    "\xFE Startup as Menu-Type 7 : VELTRiN.EXE *P\r\n"
    "\xFE                          VELTRiN.EXE <COMPORT>\x07\r\n"
    "\r\n";

std::string Door32(const std::string& commType, const std::string& handle) {
  return commType + "\r\n" + handle + "\r\n38400\r\nTest BBS\r\n1\r\nJane Caller\r\nJaneDoe\r\n";
}

// A door folder with its configuration, screen and wall, and no "RA" files:
// DOOR32.SYS alone has to be enough.
std::string MakeDoorFolder() {
  std::string folder = MakeTempFolder("door32");
  WriteConfigFile(folder, DefaultConfig());
  WriteFileBytes(folder + "/LINESCRN.ANS", "\x1b[2JWALL\r\n");
  WriteFileBytes(folder + "/LINEDATA.DAT", WallBytes({}));
  return folder;
}

struct StartCase {
  const char* name;
  const char* fileName;  // where the test writes the drop file; "" writes none
  std::string contents;
  const char* parameter;
  std::string console;
};

}  // namespace

TEST(Door32Start, EachFailureSpeaksOnlyToTheSysopAndEndsWithCode0) {
  const StartCase cases[] = {
      {"handle that is not open", "DOOR32.SYS", Door32("2", "9"), "DOOR32.SYS",
       "\xFE Error during fossil installation\x07\r\n"},
      {"another drop file's name", "DOOR33.SYS", Door32("2", "3"), "DOOR33.SYS", kUsage},
      {"file missing", "", "", "DOOR32.SYS",
       "\xFE Error in DOOR32.SYS: cannot read it (No such file or directory), Halting\x07\r\n"},
      {"handle not a number", "DOOR32.SYS", Door32("2", "three"), "DOOR32.SYS",
       "\xFE Error in DOOR32.SYS: line 2 (comm handle) is not a number, Halting\x07\r\n"},
      {"cut short", "DOOR32.SYS", "2\r\n3\r\n38400\r\nTest BBS\r\n1\r\n", "DOOR32.SYS",
       "\xFE Error in DOOR32.SYS: line 6 is missing (needs 7 lines), Halting\x07\r\n"},
      {"empty", "DOOR32.SYS", "", "DOOR32.SYS",
       "\xFE Error in DOOR32.SYS: line 1 is missing (needs 7 lines), Halting\x07\r\n"},
  };
  for (const StartCase& c : cases) {
    std::string folder = MakeDoorFolder();
    if (*c.fileName) WriteFileBytes(folder + "/" + c.fileName, c.contents);
    DoorLaunch launch;
    launch.program = VELTRIN_PATH;
    launch.workFolder = folder;
    launch.args = {c.parameter};
    DoorProcess door = LaunchDoor(launch);
    EXPECT_EQ(WaitForExit(door, 10000), 0) << c.name;
    EXPECT_EQ(door.consoleSeen, c.console) << c.name;
    EXPECT_EQ(door.lineSeen, "") << c.name;
    Dispose(door);
  }
}

TEST(Door32Start, LocalCommTypeRunsOnTheConsoleAloneFromAPathInAnyCase) {
  std::string folder = MakeDoorFolder();
  std::string hostFolder = MakeTempFolder("door32-host");
  WriteFileBytes(hostFolder + "/door32.sys", Door32("0", "3"));
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = folder;
  launch.args = {hostFolder + "/door32.sys"};
  DoorProcess door = LaunchDoor(launch);
  SendToKeyboard(door, " \rx");  // BACK TO DA BOARD, then a key for the credits
  EXPECT_EQ(WaitForExit(door, 10000), 0);
  EXPECT_NE(door.consoleSeen.find("WALL"), std::string::npos);
  EXPECT_NE(door.consoleSeen.find("BACK TO DA BOARD\r\n"), std::string::npos);
  EXPECT_EQ(door.lineSeen, "");
  Dispose(door);
}

// The comm type, not the kind of socket, decides telnet: on a telnet call a
// byte 255 in the screen goes out doubled, on a serial-type call as it is.
TEST(Door32Start, CommTypeDecidesTelnetWhateverTheSocket) {
  struct TelnetCase {
    const char* name;
    TestLine line;
    const char* commType;
    std::string screenSent;
  };
  const TelnetCase cases[] = {
      {"telnet on a unix socket", TestLine::UnixSocket, "2",
       "A\xFF\xFF"
       "B"},
      {"serial type on a tcp socket", TestLine::Tcp, "1",
       "A\xFF"
       "B"},
      {"telnet on a tcp socket", TestLine::Tcp, "2",
       "A\xFF\xFF"
       "B"},
  };
  for (const TelnetCase& c : cases) {
    std::string folder = MakeDoorFolder();
    WriteFileBytes(folder + "/LINESCRN.ANS",
                   "A\xFF"
                   "B\r\n");
    WriteFileBytes(folder + "/DOOR32.SYS", Door32(c.commType, "3"));
    DoorLaunch launch;
    launch.program = VELTRIN_PATH;
    launch.workFolder = folder;
    launch.args = {"DOOR32.SYS"};
    launch.line = c.line;
    DoorProcess door = LaunchDoor(launch);
    EXPECT_TRUE(WaitForLine(door, "ADD A LiNER", 10000)) << c.name;
    EXPECT_NE(door.lineSeen.find(c.screenSent + "\r\n"), std::string::npos) << c.name;
    HangUpLine(door);
    EXPECT_EQ(WaitForExit(door, 10000), 0) << c.name;
    Dispose(door);
  }
}

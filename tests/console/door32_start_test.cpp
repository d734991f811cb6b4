// The built door started from a drop file as a socket host starts it: --local
// keeps the line untouched, and telnet is on or off as the rule says (byte 255
// of the screen goes out doubled with telnet on, as it is with telnet off).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

std::string Door32(const std::string& commType, const std::string& handle,
                   const std::string& host = "Test BBS") {
  return commType + "\r\n" + handle + "\r\n38400\r\n" + host +
         "\r\n1\r\nJane Caller\r\nJaneDoe\r\n100\r\n60\r\n1\r\n1\r\n";
}

const std::string kDoorSys =
    "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nN\r\nY\r\nY\r\nJane Caller\r\n";

TestBoard MakeBoard(std::string_view background) {
  return MakeTestBoard("door-start", 38400, background, WallBytes({}));
}

}  // namespace

TEST(Door32Start, LocalOptionRunsOnTheConsoleAloneFromAPathInAnyCase) {
  TestBoard board = MakeBoard("\x1b[2JWALL\r\n");
  std::string hostFolder = MakeTempFolder("door32-host");
  // Comm type 0 with a socket on line 2 would be a call on that socket.
  WriteFileBytes(hostFolder + "/door32.sys", Door32("0", "3"));
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = board.folder;
  launch.args = {"--local", hostFolder + "/door32.sys"};
  DoorProcess door = LaunchDoor(launch);
  SendToKeyboard(door, " \rx");  // BACK TO DA BOARD, then a key for the credits
  EXPECT_EQ(WaitForExit(door, 10000), 0);
  EXPECT_NE(door.consoleSeen.find("WALL"), std::string::npos);
  EXPECT_NE(door.consoleSeen.find("BACK TO DA BOARD\r\n"), std::string::npos);
  EXPECT_EQ(door.lineSeen, "");
  Dispose(door);
}

TEST(Door32Start, TelnetIsOnWhereTheRuleSaysAndWhereTheSysopSays) {
  struct TelnetCase {
    const char* name;
    TestLine line;
    std::vector<std::string> args;
    std::string door32;  // written as DOOR32.SYS when not empty
    bool doubled;
  };
  const TelnetCase cases[] = {
      {"DOOR32.SYS telnet on a tcp socket", TestLine::Tcp, {"DOOR32.SYS"}, Door32("2", "3"), true},
      {"Synchronet's decoded passthru socket", TestLine::Tcp, {"DOOR32.SYS"},
       Door32("2", "3", "Synchronet BBS for Linux Version 3.20"), false},
      {"DOOR32.SYS telnet on a unix socket", TestLine::UnixSocket, {"DOOR32.SYS"},
       Door32("2", "3"), false},
      {"DOOR32.SYS serial type on a tcp socket", TestLine::Tcp, {"DOOR32.SYS"}, Door32("1", "3"),
       false},
      {"DOOR32.SYS comm type 0 on a tcp socket", TestLine::Tcp, {"DOOR32.SYS"}, Door32("0", "3"),
       false},
      {"WWIV's comm type 0 on a tcp socket", TestLine::Tcp, {"DOOR32.SYS"},
       Door32("0", "3", "WWIV 5.9.0.3985"), true},
      {"WWIV's comm type 0 on a unix socket", TestLine::UnixSocket, {"DOOR32.SYS"},
       Door32("0", "3", "WWIV 5.9.0.3985"), false},
      {"port number on a tcp socket", TestLine::Tcp, {"3"}, "", true},
      {"port number on a unix socket", TestLine::UnixSocket, {"3"}, "", false},
      {"--telnet on, unix socket", TestLine::UnixSocket, {"--telnet", "on", "DOOR32.SYS"},
       Door32("2", "3"), true},
      {"--telnet off, tcp socket", TestLine::Tcp, {"--telnet=off", "DOOR32.SYS"}, Door32("2", "3"),
       false},
      {"--telnet off, port number", TestLine::Tcp, {"--telnet", "off", "3"}, "", false},
      {"DOOR.SYS with --line", TestLine::Tcp, {"--line", "3", "DOOR.SYS"}, "", false},
      {"DOOR.SYS with --line and --telnet on", TestLine::Tcp,
       {"--line", "3", "--telnet", "on", "DOOR.SYS"}, "", true},
  };
  for (const TelnetCase& c : cases) {
    TestBoard board = MakeBoard(
        "A\xFF"
        "B\r\n");
    if (!c.door32.empty()) WriteFileBytes(board.folder + "/DOOR32.SYS", c.door32);
    WriteFileBytes(board.folder + "/DOOR.SYS", kDoorSys);
    DoorLaunch launch;
    launch.program = VELTRIN_PATH;
    launch.workFolder = board.folder;
    launch.env = {{"RA", board.ra}};
    launch.args = c.args;
    launch.line = c.line;
    DoorProcess door = LaunchDoor(launch);
    EXPECT_TRUE(WaitForLine(door, "ADD A LiNER", 10000)) << c.name << door.consoleSeen;
    const std::string sent = c.doubled ? "A\xFF\xFF" "B\r\n" : "A\xFF" "B\r\n";
    EXPECT_NE(door.lineSeen.find(sent), std::string::npos) << c.name;
    HangUpLine(door);
    EXPECT_EQ(WaitForExit(door, 10000), 0) << c.name;
    Dispose(door);
  }
}

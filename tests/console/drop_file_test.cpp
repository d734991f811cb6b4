// The drop files as one table: where a parameter leads, each format's rule
// for the call's line and the words that say where its number came from, and
// the call the RemoteAccess records make.
#include "door/console/drop_file_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "door/console/line_choice.h"
#include "door/console/ra_drop_files.h"
#include "tests/support/board_files.h"

namespace {

std::string ChosenName(const std::optional<DropFileChoice>& choice) {
  return choice ? std::string(choice->format->fileName) : "none";
}

}  // namespace

// A folder is searched in the table's order, in any letter case; a port
// number leads to the RemoteAccess files even where a folder has its name.
TEST(DropFileChoice, AFolderLeadsToItsFirstFormatAndAPortToTheRemoteAccessFiles) {
  std::string both = MakeTempFolder("drop-both");
  WriteFileBytes(both + "/door.sys", "");
  WriteFileBytes(both + "/Door32.Sys", "");
  std::string doorSysOnly = MakeTempFolder("drop-doorsys");
  WriteFileBytes(doorSysOnly + "/DOOR.SYS", "");

  std::optional<DropFileChoice> found = ChooseDropFile(both, std::nullopt);
  EXPECT_EQ(ChosenName(found), "DOOR32.SYS");
  EXPECT_EQ(found->path, both + "/Door32.Sys");
  EXPECT_EQ(ChosenName(ChooseDropFile(doorSysOnly + "/", std::nullopt)), "DOOR.SYS");
  EXPECT_EQ(ChosenName(ChooseDropFile(both + "/DOOR.SYS", std::nullopt)), "DOOR.SYS");

  std::optional<DropFileChoice> port = ChooseDropFile(both, uint16_t{3});
  EXPECT_EQ(ChosenName(port), "EXITINFO.BBS");
  EXPECT_EQ(port->port, 3);
  EXPECT_EQ(ChosenName(ChooseDropFile(both + "/none", std::nullopt)), "none");
  EXPECT_EQ(ChosenName(ChooseDropFile("", std::nullopt)), "none");
  std::filesystem::remove_all(both);
  std::filesystem::remove_all(doorSysOnly);
}

// Each format's line: DOOR32.SYS by its handle, DOOR.SYS by --line, the
// port-number form by the parameter; --local and EXITINFO.BBS's baud rate 0
// make the sysop's own call. The words name the source the line check blames.
TEST(DropFileLine, EachFormatsRuleAndWhereItsNumberCameFrom) {
  const struct {
    const char* name;
    LineSource source;
    int handle;
    bool localCall;
    std::optional<int> lineOption;
    bool localOption;
    int port;
    bool localMode;
    const char* origin;
  } cases[] = {
      {"DOOR32.SYS socket", LineSource::Door32, 5, false, {}, false, 5, false,
       "line 2 of /bbs/node1/door32.sys"},
      {"DOOR32.SYS stdio", LineSource::Door32, 0, false, {}, false, 0, false,
       "the standard streams, as line 2 of /bbs/node1/door32.sys"},
      {"DOOR.SYS", LineSource::DoorSys, 0, false, {}, false, 0, false,
       "the standard streams, for DOOR.SYS"},
      {"DOOR.SYS --line 5", LineSource::DoorSys, 0, false, 5, false, 5, false, "--line"},
      {"DOOR.SYS --line 5 --local", LineSource::DoorSys, 0, false, 5, true, 0, true, "--line"},
      {"port 3", LineSource::PortNumber, 0, false, {}, false, 3, false, "the command line"},
      {"port 3, baud 0", LineSource::PortNumber, 0, true, {}, false, 3, true, "the command line"},
      {"port 3 --local", LineSource::PortNumber, 0, false, {}, true, 3, true, "the command line"},
  };
  for (const auto& c : cases) {
    DropFileCall call;
    call.commType = CommType::Telnet;
    call.commHandle = c.handle;
    call.localCall = c.localCall;
    DoorOptions options;
    options.line = c.lineOption;
    options.local = c.localOption;
    LineChoice line = ChooseCallLine(c.source, call, DescriptorKind::TcpSocket, options, 3);
    EXPECT_EQ(line.port, c.port) << c.name;
    EXPECT_EQ(line.localMode, c.localMode) << c.name;
    const char* shown = c.source == LineSource::Door32 ? "/bbs/node1/door32.sys" : "DOOR.SYS";
    EXPECT_EQ(LineOrigin(c.source, line, options, shown), c.origin) << c.name;
  }
}

// Baud rate 0 is the sysop at the board's own keyboard; any other rate is the
// caller's, and the line is paced by it.
TEST(RemoteAccessCall, BaudRateZeroIsALocalCallAndAnyOtherTheCallersRate) {
  const struct {
    uint16_t baud;
    bool local;
    uint32_t rate;
  } cases[] = {{0, true, 0}, {2400, false, 2400}, {38400, false, 38400}};
  for (const auto& c : cases) {
    ExitInfoFields fields{c.baud, MakeShortString("Jane Caller")};
    DropFileCall call = RemoteAccessCall(fields, MakeShortString("JaneDoe"));
    EXPECT_EQ(call.localCall, c.local) << c.baud;
    EXPECT_EQ(call.lineRate, c.rate) << c.baud;
    EXPECT_EQ(call.userName.text, "Jane Caller");
    EXPECT_EQ(call.userHandle.text, "JaneDoe");
  }
}

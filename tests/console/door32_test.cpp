// The text drop files: which parameters name one, how the lines of DOOR32.SYS
// and DOOR.SYS read, and what the host named on line 4 changes.
#include "door/console/door32.h"

#include <gtest/gtest.h>

#include <optional>

#include "door/console/door_sys.h"
#include "door/console/drop_file_formats.h"
#include "door/console/host_facts.h"
#include "door/console/line_choice.h"

TEST(DropFileFormats, AParameterNamesItsFormatInAnyCaseAndFolder) {
  const std::pair<const char*, std::string_view> cases[] = {
      {"DOOR32.SYS", "DOOR32.SYS"},
      {"door32.sys", "DOOR32.SYS"},
      {"/bbs/node1/Door32.Sys", "DOOR32.SYS"},
      {"C:\\BBS\\DOOR32.SYS", "DOOR32.SYS"},
      {"DOOR32.SYSX", "none"},
      {"DOOR.SYS", "DOOR.SYS"},
      {"/bbs/node1/door.sys", "DOOR.SYS"},
      {"/bbs/DOOR32.SYS/", "none"},
      {"COM1", "none"},
      {"", "none"},
      {"/bbs/ra/EXITINFO.BBS", "none"},  // led to by a port number, never named
  };
  for (auto [text, named] : cases) {
    const DropFileFormat* format = FormatNamedBy(text);
    EXPECT_EQ(format ? format->fileName : "none", named) << text;
  }
  // No row's name is taken by another's.
  for (const DropFileFormat& format : DropFileFormats()) {
    if (format.lead != DropFileLead::kNamed) continue;
    EXPECT_EQ(FormatNamedBy(format.fileName), &format) << format.fileName;
  }
}

struct Door32Case {
  const char* name;
  std::string text;
  CommType commType;
  int handle;
  const char* userName;
  const char* userHandle;
};

TEST(Door32, ReadsTheCallFromLines1267) {
  const std::string tail = "\r\n0\r\n0\r\n28\r\n999\r\n";  // lines 8 to 11 and beyond
  const Door32Case cases[] = {
      {"CR LF", "2\r\n5\r\n38400\r\nMy BBS\r\n1\r\nJane Caller\r\nJaneDoe" + tail, CommType::Telnet,
       5, "Jane Caller", "JaneDoe"},
      {"LF", "1\n7\n38400\nMy BBS\n1\nJane Caller\nJaneDoe\n", CommType::Serial, 7, "Jane Caller",
       "JaneDoe"},
      {"no final line end", "2\n5\n0\nX\n1\nJane Caller\nJaneDoe", CommType::Telnet, 5,
       "Jane Caller", "JaneDoe"},
      {"extra lines after 11",
       "2\r\n9\r\n0\r\nX\r\n1\r\nA B\r\nab\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n", CommType::Telnet, 9,
       "A B", "ab"},
      {"local ignores the handle", "0\r\nnone\r\n0\r\nX\r\n1\r\nSam Sysop\r\nSysopSam\r\n",
       CommType::Local, 0, "Sam Sysop", "SysopSam"},
      {"spaces around numbers", " 2 \r\n 5\r\n0\r\nX\r\n1\r\nN\r\nH\r\n", CommType::Telnet, 5, "N",
       "H"},
      {"byte 255 in a name", "2\n5\n0\nX\n1\nJ\xFFne\nH\n", CommType::Telnet, 5, "J\xFFne", "H"},
  };
  for (const Door32Case& c : cases) {
    DropFileParse parse = ParseDoor32(c.text);
    ASSERT_TRUE(parse.ok) << c.name << ": " << parse.problem;
    EXPECT_EQ(parse.call.commType, c.commType) << c.name;
    EXPECT_EQ(parse.call.commHandle, c.handle) << c.name;
    EXPECT_EQ(parse.call.userName.text, c.userName) << c.name;
    EXPECT_EQ(parse.call.userHandle.text, c.userHandle) << c.name;
  }
}

// Lines 9 to 11 as hosts really fill them; none of them can stop the call.
TEST(Door32, ReadsTimeLeftAndNodeAndToleratesWhatHostsWrite) {
  const std::string head = "2\n-1\n0\nX\n1\nN\nH\n100\n";
  const struct {
    const char* name;
    std::string tail;  // lines 9 on
    std::optional<int> minutes;
    const char* node;
  } cases[] = {
      {"numbers", "60\n1\n3\n", 60, "3"},
      {"emulation as a word", "546\nANSI\n2\n", 546, "2"},
      {"seconds as WWIV writes them", "3540\n1\n1\n", 3540, "1"},
      {"no lines after 8", "", std::nullopt, ""},
      {"words where numbers go", "lots\n1\n first \n", std::nullopt, "first"},
  };
  for (const auto& c : cases) {
    DropFileParse parse = ParseDoor32(head + c.tail);
    ASSERT_TRUE(parse.ok) << c.name << parse.problem;
    EXPECT_EQ(parse.call.minutesLeft, c.minutes) << c.name;
    EXPECT_EQ(parse.call.node.text, c.node) << c.name;
    EXPECT_EQ(parse.call.commHandle, -1) << c.name;
  }
}

// Line 4 picks the host's row; every other host is read as the format says.
TEST(HostFacts, LineFourPicksTheHostsRowAndAnyOtherIsReadByTheFormat) {
  const struct {
    const char* line4;
    TimeLeftUnit unit;
    AutoTelnet telnet;
  } cases[] = {
      {"WWIV 5.9.0.3985", TimeLeftUnit::kSeconds, AutoTelnet::kOn},
      {"wwiv", TimeLeftUnit::kSeconds, AutoTelnet::kOn},
      {"Synchronet BBS for Linux  Version 3.20a", TimeLeftUnit::kMinutes, AutoTelnet::kOff},
      {"SYNCHRONET 3.19", TimeLeftUnit::kMinutes, AutoTelnet::kOff},
      {"Mystic BBS v1.12 A48", TimeLeftUnit::kMinutes, AutoTelnet::kByCommType},
      {"WWIVnet gateway", TimeLeftUnit::kMinutes, AutoTelnet::kByCommType},
      {"", TimeLeftUnit::kMinutes, AutoTelnet::kByCommType},
  };
  for (const auto& c : cases) {
    HostFacts facts = FactsForHost(c.line4);
    EXPECT_EQ(facts.timeLeft, c.unit) << c.line4;
    EXPECT_EQ(facts.telnet, c.telnet) << c.line4;
  }
  EXPECT_EQ(SecondsLeft(FactsForHost("WWIV 5.9"), 6), 6);
  EXPECT_EQ(SecondsLeft(FactsForHost("Mystic BBS"), 6), 360);
  EXPECT_EQ(SecondsLeft(FactsForHost("WWIV 5.9"), std::nullopt), std::nullopt);
}

// Under --telnet auto, a TCP socket from DOOR32.SYS carries telnet as line 1
// says unless the host's row says otherwise; other lines never carry it.
TEST(HostFacts, AutoTelnetFollowsTheHostsRowOnTcpSocketsOnly) {
  const struct {
    const char* name;
    LineKind kind;
    CommType type;
    AutoTelnet host;
    bool on;
  } cases[] = {
      {"comm type 2", LineKind::TcpSocket, CommType::Telnet, AutoTelnet::kByCommType, true},
      {"comm type 0", LineKind::TcpSocket, CommType::Local, AutoTelnet::kByCommType, false},
      {"WWIV's comm type 0 socket", LineKind::TcpSocket, CommType::Local, AutoTelnet::kOn, true},
      {"Synchronet's passthru", LineKind::TcpSocket, CommType::Telnet, AutoTelnet::kOff, false},
      {"WWIV on a pty", LineKind::Terminal, CommType::Local, AutoTelnet::kOn, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseTelnet(TelnetSetting::Auto, LineSource::Door32, c.kind, c.type, c.host), c.on)
        << c.name;
  }
  EXPECT_FALSE(ChooseTelnet(TelnetSetting::Off, LineSource::Door32, LineKind::TcpSocket,
                            CommType::Local, AutoTelnet::kOn));
}

TEST(Door32, NamesTheLineThatIsMissingOrUnusable) {
  const std::pair<std::string, int> cases[] = {
      {"", 1},
      {"2\r\n5\r\n0\r\nX\r\n1\r\nJane\r\n", 7},
      {"2\n5\n0\nX\n1\nJane", 7},
      {"2\nabc\n0\nX\n1\nJane\nJ\n", 2},
      {"2\n\n0\nX\n1\nJane\nJ\n", 2},
      {"2\n99999999999\n0\nX\n1\nJane\nJ\n", 2},
      {"1\n-\n0\nX\n1\nJane\nJ\n", 2},
      {"7\n5\n0\nX\n1\nJane\nJ\n", 1},
      {"telnet\n5\n0\nX\n1\nJane\nJ\n", 1},
  };
  for (const auto& [text, line] : cases) {
    DropFileParse parse = ParseDoor32(text);
    EXPECT_FALSE(parse.ok) << text;
    EXPECT_EQ(parse.badLine, line) << text;
    EXPECT_NE(parse.problem.find("line " + std::to_string(line)), std::string::npos)
        << parse.problem;
  }
}

// Which line a DOOR32.SYS call is on: the handle, the comm type, what the
// descriptor turned out to be, and --local.
TEST(Door32, LineFollowsHandleCommTypeAndWhatTheDescriptorIs) {
  const struct {
    const char* name;
    CommType type;
    int handle;
    DescriptorKind kind;
    bool local;
    int port;
    bool localMode;
  } cases[] = {
      {"telnet socket", CommType::Telnet, 5, DescriptorKind::TcpSocket, false, 5, false},
      {"serial device", CommType::Serial, 7, DescriptorKind::SerialDevice, false, 7, false},
      {"telnet handle not open: the line check says so", CommType::Telnet, 9,
       DescriptorKind::NotOpen, false, 9, false},
      {"large Windows-style handle", CommType::Telnet, 1564, DescriptorKind::NotOpen, false, 1564,
       false},
      {"WWIV: comm type 0 and a socket", CommType::Local, 4, DescriptorKind::TcpSocket, false, 4,
       false},
      {"comm type 0, unix socket", CommType::Local, 4, DescriptorKind::StreamSocket, false, 4,
       false},
      {"comm type 0, no socket", CommType::Local, 4, DescriptorKind::NotOpen, false, 0, false},
      {"comm type 0, a terminal", CommType::Local, 4, DescriptorKind::Terminal, false, 0, false},
      {"ENiGMA: telnet type, handle -1", CommType::Telnet, -1, DescriptorKind::NotOpen, false, 0,
       false},
      {"stdio: 0 / 0", CommType::Local, 0, DescriptorKind::Terminal, false, 0, false},
      {"handle 1", CommType::Serial, 1, DescriptorKind::Terminal, false, 0, false},
      {"handle 2", CommType::Telnet, 2, DescriptorKind::Terminal, false, 0, false},
      {"--local over a socket", CommType::Telnet, 5, DescriptorKind::TcpSocket, true, 0, true},
      {"--local over stdio", CommType::Local, 0, DescriptorKind::Terminal, true, 0, true},
  };
  for (const auto& c : cases) {
    DropFileCall call;
    call.commType = c.type;
    call.commHandle = c.handle;
    LineChoice choice = ChooseDoor32Line(call, c.kind, c.local);
    EXPECT_EQ(choice.port, c.port) << c.name;
    EXPECT_EQ(choice.localMode, c.localMode) << c.name;
  }
}

// DOOR.SYS in the 52-line form and the shorter ones hosts write.
TEST(DoorSys, ReadsNameHandleNodeAndTimeFromEveryForm) {
  std::vector<std::string> full = {"COM0:", "38400", "8", "3", "38400", "Y", "N", "Y", "Y",
                                   "Jane Caller", "Town", "555", "555", "", "100", "5",
                                   "01/01/26", "3600", "58", "GR"};
  while (full.size() < 52) full.push_back("0");
  full[35] = "JaneDoe";
  auto join = [](const std::vector<std::string>& lines, std::size_t count, const char* end) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += lines[i] + end;
    return text;
  };
  std::vector<std::string> noMinutes = full;
  noMinutes.resize(18);
  std::vector<std::string> blankHandle = full;
  blankHandle[35] = " ";
  const struct {
    const char* name;
    std::string text;
    const char* handle;
    std::optional<int> minutes;
  } cases[] = {
      {"52 lines, CR LF", join(full, 52, "\r\n"), "JaneDoe", 58},
      {"52 lines, LF", join(full, 52, "\n"), "JaneDoe", 58},
      {"31 lines: no handle", join(full, 31, "\r\n"), "Jane Caller", 58},
      {"20 lines", join(full, 20, "\r\n"), "Jane Caller", 58},
      {"seconds only", join(noMinutes, 18, "\r\n"), "Jane Caller", 60},
      {"10 lines, no line end", join(full, 10, "\r\n").substr(0, join(full, 10, "\r\n").size() - 2),
       "Jane Caller", std::nullopt},
      {"blank handle", join(blankHandle, 52, "\r\n"), "Jane Caller", 58},
  };
  for (const auto& c : cases) {
    DropFileParse parse = ParseDoorSys(c.text);
    ASSERT_TRUE(parse.ok) << c.name << parse.problem;
    EXPECT_EQ(parse.call.userName.text, "Jane Caller") << c.name;
    EXPECT_EQ(parse.call.userHandle.text, c.handle) << c.name;
    EXPECT_EQ(parse.call.node.text, "3") << c.name;
    EXPECT_EQ(parse.call.minutesLeft, c.minutes) << c.name;
  }
  DropFileParse cut = ParseDoorSys(join(full, 9, "\r\n"));
  EXPECT_FALSE(cut.ok);
  EXPECT_EQ(cut.badLine, 10);
}

// Both text drop files cut at every length: a call with every line it needs,
// or the first missing line named; never a name cut mid-way taken as whole
// unless the file really ends there.
TEST(TextDropFiles, EveryCutIsACallOrNamesTheMissingLine) {
  const std::string door32 =
      "2\r\n5\r\n38400\r\nSome BBS\r\n1\r\nAnn Caller\r\nannie\r\n100\r\n60\r\n1\r\n4\r\n";
  for (std::size_t n = 0; n <= door32.size(); ++n) {
    DropFileParse parse = ParseDoor32(door32.substr(0, n));
    if (parse.ok) {
      EXPECT_TRUE(std::string("annie").starts_with(parse.call.userHandle.text)) << n;
      EXPECT_EQ(parse.call.userName.text, "Ann Caller") << n;
    } else {
      EXPECT_GE(parse.badLine, 1) << n;
      EXPECT_LE(parse.badLine, 7) << n;
    }
  }
  std::string doorSys = "COM0:\r\n38400\r\n8\r\n2\r\n38400\r\nY\r\nN\r\nY\r\nY\r\nAnn Caller\r\n";
  for (int line = 11; line <= 52; ++line) doorSys += (line == 36 ? "annie" : "0") + std::string("\r\n");
  for (std::size_t n = 0; n <= doorSys.size(); ++n) {
    DropFileParse parse = ParseDoorSys(doorSys.substr(0, n));
    if (parse.ok) {
      EXPECT_TRUE(std::string("Ann Caller").starts_with(parse.call.userName.text)) << n;
    } else {
      EXPECT_GE(parse.badLine, 1) << n;
      EXPECT_LE(parse.badLine, 10) << n;
    }
  }
}

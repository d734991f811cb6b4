// The door's command line: options before the one parameter, every old
// command line read as it always was.
#include <gtest/gtest.h>

#include "door/console/door_options.h"

namespace {

struct CommandLineCase {
  std::vector<std::string> args;
  std::string parameter;
  bool help = false;
  bool version = false;
  const char* problem = "";  // a part of the problem text; empty: understood
};

}  // namespace

TEST(DoorCommandLine, OptionsComeBeforeTheOneParameter) {
  const CommandLineCase cases[] = {
      {{}, ""},
      {{"3"}, "3"},
      {{"-1"}, "-1"},  // a negative port was always a port
      {{"$10"}, "$10"},
      {{"COM1"}, "COM1"},  // refused later, as a port
      {{"/bbs/node1/door32.sys"}, "/bbs/node1/door32.sys"},
      {{"3", "extra", "words"}, "3"},  // words after the parameter were always ignored
      {{"--help"}, "", true},
      {{"-h"}, "", true},
      {{"--version"}, "", false, true},
      {{"--help", "3"}, "3", true},
      {{"--", "--odd-name"}, "--odd-name"},
      {{"--bogus", "3"}, "", false, false, "unknown option \"--bogus\""},
      {{"--help=yes"}, "", false, false, "--help takes no value"},
      {{"3", "--version"}, "3", false, true, "options go before the parameter"},
      {{"--telnet", "sometimes", "3"}, "", false, false, "--telnet needs on, off or auto"},
      {{"--line", "-1", "DOOR.SYS"}, "", false, false, "--line needs a descriptor number"},
      {{"--line"}, "", false, false, "--line needs a value (N)"},
      {{"--charset", "latin1", "3"}, "", false, false, "--charset takes cp437, utf8 or auto"},
      {{"--charset"}, "", false, false, "--charset needs a value"},
      {{"--console", "maybe", "3"}, "", false, false, "--console needs on, off or auto"},
  };
  for (const CommandLineCase& c : cases) {
    std::string label = ::testing::PrintToString(c.args);
    DoorCommandLine parsed = ParseDoorCommandLine(c.args);
    if (*c.problem == '\0') {
      EXPECT_EQ(parsed.problem, "") << label;
      EXPECT_EQ(parsed.options.parameter, c.parameter) << label;
      EXPECT_EQ(parsed.options.help, c.help) << label;
      EXPECT_EQ(parsed.options.version, c.version) << label;
    } else {
      EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << label << parsed.problem;
    }
  }
}

TEST(DoorCommandLine, HelpListsEveryOption) {
  const std::string help = DoorHelp();
  EXPECT_TRUE(help.starts_with("usage: veltrin [OPTIONS] PORT|DROPFILE|FOLDER\n"));
  for (const char* option :
       {"--help", "--version", "--charset", "--console", "--log", "--html", "--no-confine"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  // A sysop's console may be 80 columns wide.
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  EXPECT_TRUE(DoorVersion().starts_with("veltrin "));
}

TEST(DoorCommandLine, LineOptionsTakeTheirValues) {
  DoorCommandLine parsed =
      ParseDoorCommandLine({"--local", "--telnet=off", "--line", "5", "/bbs/node1/"});
  ASSERT_EQ(parsed.problem, "");
  EXPECT_TRUE(parsed.options.local);
  EXPECT_EQ(parsed.options.telnet, TelnetSetting::Off);
  EXPECT_EQ(parsed.options.line, 5);
  EXPECT_EQ(parsed.options.parameter, "/bbs/node1/");
  EXPECT_EQ(ParseDoorCommandLine({"--telnet", "on", "3"}).options.telnet, TelnetSetting::On);
  EXPECT_EQ(ParseDoorCommandLine({"3"}).options.telnet, TelnetSetting::Auto);
  EXPECT_EQ(ParseDoorCommandLine({"3"}).options.console, ConsoleSetting::kAuto);
  EXPECT_EQ(ParseDoorCommandLine({"--console=off", "3"}).options.console, ConsoleSetting::kOff);
  EXPECT_EQ(ParseDoorCommandLine({"3"}).options.idleSeconds, 300);
  EXPECT_FALSE(ParseDoorCommandLine({"3"}).options.noConfine);
  EXPECT_TRUE(ParseDoorCommandLine({"--no-confine", "3"}).options.noConfine);
  EXPECT_EQ(ParseDoorCommandLine({"--idle", "0", "3"}).options.idleSeconds, 0);
  EXPECT_EQ(ParseDoorCommandLine({"--idle=45", "3"}).options.idleSeconds, 45);
  EXPECT_NE(ParseDoorCommandLine({"--idle", "5m", "3"}).problem.find("--idle needs a number"),
            std::string::npos);
  EXPECT_EQ(ParseDoorCommandLine({"3"}).options.lockWaitSeconds, 5);
  EXPECT_EQ(ParseDoorCommandLine({"--lock-wait", "1", "3"}).options.lockWaitSeconds, 1);
  EXPECT_EQ(ParseDoorCommandLine({"--lock-wait=600", "3"}).options.lockWaitSeconds, 600);
  for (const char* bad : {"0", "601", "2s", ""}) {
    EXPECT_NE(ParseDoorCommandLine({"--lock-wait", bad, "3"}).problem.find("--lock-wait needs"),
              std::string::npos)
        << bad;
  }
}

TEST(DoorCommandLine, CharsetIsCp437UnlessTheSysopSaysOtherwise) {
  const std::pair<std::vector<std::string>, LineCharset> cases[] = {
      {{"3"}, LineCharset::kCp437},
      {{"--charset", "utf8", "3"}, LineCharset::kUtf8},
      {{"--charset=cp437", "0"}, LineCharset::kCp437},
      {{"--charset=auto", "/bbs/node1/door32.sys"}, LineCharset::kAuto},
      {{"--charset", "utf8", "--charset", "cp437", "3"}, LineCharset::kCp437},  // the last counts
  };
  for (const auto& [args, charset] : cases) {
    DoorCommandLine parsed = ParseDoorCommandLine(args);
    EXPECT_EQ(parsed.problem, "") << ::testing::PrintToString(args);
    EXPECT_EQ(parsed.options.charset, charset) << ::testing::PrintToString(args);
  }
}

TEST(DoorCommandLine, ConnectTakesANumericHostAndAPort) {
  struct Case {
    const char* value;
    const char* host;  // nullptr: refused
    uint16_t port;
  };
  const Case cases[] = {
      {"127.0.0.1:7000", "127.0.0.1", 7000}, {"[::1]:65535", "::1", 65535},
      {"localhost:1", "localhost", 1},       {"::1:7000", nullptr, 0},  // brackets needed
      {"127.0.0.1:0", nullptr, 0},           {"127.0.0.1:65536", nullptr, 0},
      {":7000", nullptr, 0},                 {"127.0.0.1", nullptr, 0},
      {"[]:7000", nullptr, 0},
  };
  for (const Case& c : cases) {
    DoorCommandLine parsed = ParseDoorCommandLine({"--connect", c.value, "door32.sys"});
    if (c.host == nullptr) {
      EXPECT_NE(parsed.problem.find("--connect needs HOST:PORT"), std::string::npos) << c.value;
      continue;
    }
    ASSERT_EQ(parsed.problem, "") << c.value;
    ASSERT_TRUE(parsed.options.connect.has_value()) << c.value;
    EXPECT_EQ(parsed.options.connect->host, c.host);
    EXPECT_EQ(parsed.options.connect->port, c.port);
  }
  EXPECT_FALSE(ParseDoorCommandLine({"door32.sys"}).options.connect.has_value());
}

TEST(DoorCommandLine, LogAndPageFilesAsTheSysopNamesThem) {
  struct Case {
    std::vector<std::string> args;
    std::string logFile;
    bool logOff;
    std::string htmlFile;
  };
  const Case cases[] = {
      {{"3"}, "", false, ""},
      {{"--log", "/var/log/wall.log", "3"}, "/var/log/wall.log", false, ""},
      {{"--log=none", "3"}, "", true, ""},
      {{"--log", "none", "--log", "x.log", "3"}, "x.log", false, ""},  // the last counts
      {{"--html", "/srv/www/wall.html", "3"}, "", false, "/srv/www/wall.html"},
  };
  for (const Case& c : cases) {
    DoorCommandLine parsed = ParseDoorCommandLine(c.args);
    std::string label = ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.problem, "") << label;
    EXPECT_EQ(parsed.options.logFile, c.logFile) << label;
    EXPECT_EQ(parsed.options.logOff, c.logOff) << label;
    EXPECT_EQ(parsed.options.htmlFile, c.htmlFile) << label;
    EXPECT_EQ(parsed.options.parameter, "3") << label;
  }
  EXPECT_NE(ParseDoorCommandLine({"--log=", "3"}).problem, "");
  EXPECT_EQ(ParseDoorCommandLine({"--html", "3"}).options.parameter, "");  // 3 is the page
}

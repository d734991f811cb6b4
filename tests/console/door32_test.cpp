// DOOR32.SYS: which parameters name one, and how its lines read.
#include "door/console/door32.h"

#include <gtest/gtest.h>

TEST(Door32, RecognisesTheFileNameInAnyCaseAndFolder) {
  const std::pair<const char*, bool> cases[] = {
      {"DOOR32.SYS", true},          {"door32.sys", true},   {"/bbs/node1/Door32.Sys", true},
      {"C:\\BBS\\DOOR32.SYS", true}, {"DOOR32.SYSX", false}, {"DOOR.SYS", false},
      {"/bbs/DOOR32.SYS/", false},   {"COM1", false},        {"", false},
  };
  for (auto [text, named] : cases) EXPECT_EQ(NamesDoor32File(text), named) << text;
}

struct Door32Case {
  const char* name;
  std::string text;
  CommType commType;
  uint16_t handle;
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
    Door32Parse parse = ParseDoor32(c.text);
    ASSERT_TRUE(parse.ok) << c.name << ": " << parse.problem;
    EXPECT_EQ(parse.call.commType, c.commType) << c.name;
    EXPECT_EQ(parse.call.commHandle, c.handle) << c.name;
    EXPECT_EQ(parse.call.userName.text, c.userName) << c.name;
    EXPECT_EQ(parse.call.userHandle.text, c.userHandle) << c.name;
  }
}

TEST(Door32, NamesTheLineThatIsMissingOrUnusable) {
  const std::pair<std::string, int> cases[] = {
      {"", 1},
      {"2\r\n5\r\n0\r\nX\r\n1\r\nJane\r\n", 7},
      {"2\n5\n0\nX\n1\nJane", 7},
      {"2\nabc\n0\nX\n1\nJane\nJ\n", 2},
      {"2\n\n0\nX\n1\nJane\nJ\n", 2},
      {"2\n70000\n0\nX\n1\nJane\nJ\n", 2},
      {"7\n5\n0\nX\n1\nJane\nJ\n", 1},
      {"telnet\n5\n0\nX\n1\nJane\nJ\n", 1},
  };
  for (const auto& [text, line] : cases) {
    Door32Parse parse = ParseDoor32(text);
    EXPECT_FALSE(parse.ok) << text;
    EXPECT_EQ(parse.badLine, line) << text;
    EXPECT_NE(parse.problem.find("line " + std::to_string(line)), std::string::npos)
        << parse.problem;
  }
}

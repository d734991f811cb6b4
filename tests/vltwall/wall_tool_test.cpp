// vltwall's pure parts: the command line, and the wall and history as the
// sysop reads them.
#include <gtest/gtest.h>

#include "vltwall/wall_listing.h"
#include "vltwall/wall_tool_options.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

TEST(WallToolCommandLine, CommandsOptionsAndTheirProblems) {
  struct Case {
    std::vector<std::string> args;
    WallCommand command;
    std::string problem;  // a part of it; empty: understood
  };
  const Case cases[] = {
      {{"list"}, WallCommand::List, ""},
      {{"--plain", "list"}, WallCommand::List, ""},
      {{"list", "--data", "/bbs/data"}, WallCommand::List, ""},
      {{"remove", "3", "10", "3"}, WallCommand::Remove, ""},
      {{"history"}, WallCommand::History, ""},
      {{"html"}, WallCommand::Html, ""},
      {{"html", "/srv/www/wall.html"}, WallCommand::Html, ""},
      {{}, WallCommand::None, "no command"},
      {{"lsit"}, WallCommand::None, "unknown command \"lsit\""},
      {{"remove"}, WallCommand::Remove, "needs the numbers"},
      {{"remove", "0"}, WallCommand::Remove, "\"0\" is no slot number"},
      {{"remove", "21"}, WallCommand::Remove, "\"21\" is no slot number"},
      {{"remove", "3x"}, WallCommand::Remove, "\"3x\" is no slot number"},
      {{"remove", "--", "-3"}, WallCommand::Remove, "\"-3\" is no slot number"},
      {{"list", "extra"}, WallCommand::List, "takes no more words"},
      {{"html", "a", "b"}, WallCommand::Html, "at most one file"},
      {{"--data"}, WallCommand::None, "--data needs a folder"},
      {{"--data=", "list"}, WallCommand::None, "--data needs a folder"},
      {{"--bogus", "list"}, WallCommand::None, "unknown option"},
      {{"backup", "wall.tar"}, WallCommand::Backup, ""},
      {{"restore", "--data", "/bbs/data", "wall.tar"}, WallCommand::Restore, ""},
      {{"backup"}, WallCommand::Backup, "takes one file name"},
      {{"restore", "a.tar", "b.tar"}, WallCommand::Restore, "takes one file name"},
  };
  for (const Case& c : cases) {
    std::string label = ::testing::PrintToString(c.args);
    WallToolCommandLine parsed = ParseWallToolCommandLine(c.args);
    if (c.problem.empty()) {
      EXPECT_EQ(parsed.problem, "") << label;
      EXPECT_EQ(parsed.options.command, c.command) << label;
    } else {
      EXPECT_NE(parsed.problem.find(c.problem), std::string::npos) << label << ": " << parsed.problem;
    }
  }
  WallToolOptions removal = ParseWallToolCommandLine({"remove", "3", "10", "3"}).options;
  EXPECT_EQ(removal.slots, (std::vector<std::size_t>{3, 10}));
  EXPECT_EQ(ParseWallToolCommandLine({"--data=/d", "html", "p.html"}).options.dataFolder, "/d");
  EXPECT_EQ(ParseWallToolCommandLine({"restore", "w.tar"}).options.archiveFile, "w.tar");
  EXPECT_TRUE(ParseWallToolCommandLine({"--help"}).options.help);
  EXPECT_NE(WallToolHelp().find("remove N..."), std::string::npos);
}

TEST(WallListing, EverySlotWithHiddenOnesMarked) {
  LinerConfig config = ParseConfig(DefaultConfig());
  config.linerCount = 3;
  LinerWall wall;
  wall.slots[0] = {MakeShortString("hello"), MakeShortString("Ann")};
  wall.slots[2] = {MakeShortString("caf\x82 \xAF\xDB"), MakeShortString("Bob_7")};
  wall.slots[3] = {MakeShortString("old one"), MakeShortString("Cy")};
  wall.slots[4] = {MakeShortString("evil\x1b[2J\r\n"), MakeShortString("X")};
  std::vector<std::string> lines = Lines(WallListing(config, wall, false));
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[1], "  1  Ann     hello");
  EXPECT_EQ(lines[2], "  2          (empty)");
  EXPECT_EQ(lines[3], "  3  Bob_7   caf\xC3\xA9 \xE2\x96\x88");  // the code takes no place
  EXPECT_EQ(lines[4], "  4  Cy      old one  (hidden)");
  // Control bytes show as the PC's glyphs for them, so nothing reaches the terminal.
  EXPECT_EQ(lines[5], "  5  X       evil\xE2\x86\x90[2J\xE2\x99\xAA\xE2\x97\x99  (hidden)");
  EXPECT_EQ(lines[20], " 20          (empty)  (hidden)");
}

TEST(WallListing, ColoursAreTheWallsOwn) {
  LinerConfig config = ParseConfig(DefaultConfig());  // names 15 upper / 7 lower, liners from 12
  LinerWall wall;
  wall.slots[0] = {MakeShortString("a\xAF" "b\xAE\xAE" "c"), MakeShortString("Jo1")};
  std::string line = Lines(WallListing(config, wall, true))[1];
  EXPECT_EQ(line,
            "  1  \x1b[0;97mJ\x1b[0;37mo\x1b[0;90m1   \x1b[0m  "
            "\x1b[0;91ma\x1b[0;95mb\x1b[0;96mc\x1b[0m");  // 12, 13, 11
}

TEST(HistoryListing, ShowsTheRealCallerBehindAnAnonymousLiner) {
  HistoryEntry anonymous{"2026-12-23T23:45:12Z", "2", "JaneDoe", "anonymous", "!! Lamer !!",
                         "hi \xC2\xBB" "all", "", "", ""};
  EXPECT_EQ(HistoryListingLine(anonymous),
            "2026-12-23T23:45:12Z  node 2  JaneDoe (anonymous: !! Lamer !!)  hi all\n");
  HistoryEntry byHandle{"2026-12-24T00:00:00Z", "", "Bob", "handle", "Bob", "yo", "", "", ""};
  EXPECT_EQ(HistoryListingLine(byHandle), "2026-12-24T00:00:00Z  node -  Bob  yo\n");
}

TEST(HistoryListing, NamesTheBoardOfAnImportedLinerAndWhatWasTakenOff) {
  std::string lines = ImportedHistoryLine(1766620202, "1", "handle", "Bob@BBB", "hello \xAF" "from B",
                                          "99:1/102", "99:1/102 0000beef") +
                      TakenOffHistoryLine(1766649600, "removed", "!! Lamer !!", "hi all", "");
  HistoryRead read = ReadHistoryText(lines);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].origin, "99:1/102");
  EXPECT_EQ(read.entries[0].msgid, "99:1/102 0000beef");
  EXPECT_EQ(HistoryListingLine(read.entries[0]), "2025-12-24T23:50:02Z  from 99:1/102  Bob@BBB  hello from B\n");
  EXPECT_EQ(read.entries[1].event, "removed");
  EXPECT_EQ(HistoryListingLine(read.entries[1]), "2025-12-25T08:00:00Z  removed: !! Lamer !!  hi all\n");
}

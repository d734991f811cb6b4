// vltnet's command line: options anywhere among the words, one command, and
// every word it cannot take named.
#include <gtest/gtest.h>

#include <tuple>

#include "vltnet/net_options.h"

TEST(NetCommandLine, OneCommandWithItsOptionsAnywhere) {
  const std::tuple<std::vector<std::string>, NetCommand, const char*> cases[] = {
      {{"export"}, NetCommand::Export, ""},
      {{"import", "--data", "/w"}, NetCommand::Import, "/w"},
      {{"--data=/a", "status", "--data", "/b"}, NetCommand::Status, "/b"},  // the last counts
  };
  for (const auto& [args, command, folder] : cases) {
    NetCommandLine parsed = ParseNetCommandLine(args);
    EXPECT_EQ(parsed.problem, "") << testing::PrintToString(args);
    EXPECT_EQ(parsed.options.command, command) << testing::PrintToString(args);
    EXPECT_EQ(parsed.options.dataFolder, folder) << testing::PrintToString(args);
  }
  EXPECT_TRUE(ParseNetCommandLine({"-h", "bogus"}).options.help);
}

TEST(NetCommandLine, MistakesAreNamed) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "no command given (export, import or status)"},
      {{"toss"}, "unknown command \"toss\""},
      {{"export", "now"}, "export takes no more words (\"now\")"},
      {{"-"}, "unknown option \"-\""},
      {{"--", "export"}, "unknown option \"--\""},
      {{"--plain", "export"}, "unknown option \"--plain\""},
      {{"--help=1"}, "unknown option \"--help=1\""},
      {{"export", "--data"}, "--data needs a folder"},
      {{"export", "--data="}, "--data needs a folder"},
      // A --data left without its folder is refused even after one that had it.
      {{"--data", "/w", "export", "--data"}, "--data needs a folder"},
  };
  for (const auto& [args, problem] : cases)
    EXPECT_EQ(ParseNetCommandLine(args).problem, problem) << testing::PrintToString(args);
}

// The try-out host's command line: defaults, both spellings of a value, and
// the mistakes a sysop makes, each told rather than guessed at.
#include "tryout/tryout_options.h"

#include <gtest/gtest.h>

#include "tryout/telnet_listener.h"

TEST(TryoutOptions, DefaultsListenOnThisMachineOnly) {
  OptionsParse parse = ParseTryoutOptions({});
  ASSERT_EQ(parse.problem, "");
  EXPECT_EQ(parse.options.listenAddress, "127.0.0.1");
  EXPECT_TRUE(IsLoopbackAddress(parse.options.listenAddress));
  EXPECT_EQ(parse.options.port, 2323);
  EXPECT_EQ(parse.options.name, "Terry Tryout");
  EXPECT_EQ(parse.options.handle, "Tryout");
  EXPECT_EQ(parse.options.board, "tryout-board");
  EXPECT_EQ(parse.options.door, "");
  EXPECT_FALSE(parse.options.once);
  EXPECT_EQ(parse.options.charset, "auto");
}

TEST(TryoutOptions, ValuesAfterASpaceOrAnEqualsSign) {
  OptionsParse parse =
      ParseTryoutOptions({"--port", "0", "--listen=::1", "--name=Jo = Bloggs", "--handle", "",
                          "--board", "/tmp/b", "--door=/x/v", "--once"});
  ASSERT_EQ(parse.problem, "");
  EXPECT_EQ(parse.options.port, 0);
  EXPECT_EQ(parse.options.listenAddress, "::1");
  EXPECT_EQ(parse.options.name, "Jo = Bloggs");
  EXPECT_EQ(parse.options.handle, "");
  EXPECT_EQ(parse.options.board, "/tmp/b");
  EXPECT_EQ(parse.options.door, "/x/v");
  EXPECT_TRUE(parse.options.once);
  EXPECT_EQ(ParseTryoutOptions({"--port=65535"}).options.port, 65535);
  EXPECT_EQ(ParseTryoutOptions({}).options.rate, 38400);
  EXPECT_EQ(ParseTryoutOptions({"--rate", "2400"}).options.rate, 2400);
  EXPECT_TRUE(ParseTryoutOptions({"--version"}).options.version);
}

TEST(TryoutOptions, MistakesAreNamed) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--port"}, "--port needs a value"},
      {{"--name"}, "--name needs a value"},
      {{"--port", "65536"}, "--port needs a number from 0 to 65535, not \"65536\""},
      {{"--port=-1"}, "--port needs a number from 0 to 65535, not \"-1\""},
      {{"--port", "23a"}, "--port needs a number from 0 to 65535, not \"23a\""},
      {{"--port="}, "--port needs a number from 0 to 65535, not \"\""},
      {{"--board="}, "--board needs a folder"},
      {{"--prot", "23"}, "unknown option \"--prot\""},
      {{"2323"}, "unknown option \"2323\""},
      {{"--once=yes"}, "unknown option \"--once=yes\""},
      {{"--charset", "latin1"}, "--charset takes auto, cp437 or utf8, not \"latin1\""},
      {{"--rate", "0"}, "--rate needs a number from 1 to 65535, not \"0\""},
      {{"--rate=115200"}, "--rate needs a number from 1 to 65535, not \"115200\""},
      {{"--rate", "fast"}, "--rate needs a number from 1 to 65535, not \"fast\""},
  };
  for (const auto& [args, problem] : cases) {
    EXPECT_EQ(ParseTryoutOptions(args).problem, problem) << args[0];
  }
}

TEST(TryoutOptions, OnlyNumericLoopbackAddressesCountAsThisMachine) {
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1", true},
      {"127.4.5.6", true},
      {"::1", true},
      {"::ffff:127.0.0.1", true},
      {"0.0.0.0", false},
      {"::", false},
      {"192.168.1.10", false},
      {"::ffff:10.0.0.1", false},
      {"128.0.0.1", false},
      {"localhost", false},
      {"", false},
  };
  for (auto [address, loopback] : cases) EXPECT_EQ(IsLoopbackAddress(address), loopback) << address;
}

TEST(TryoutOptions, CallInAddressIsOneTelnetCanReach) {
  const std::pair<const char*, const char*> cases[] = {
      {"127.0.0.1", "127.0.0.1"}, {"::1", "::1"},
      {"0.0.0.0", "127.0.0.1"},   {"::", "::1"},
      {"192.0.2.2", "192.0.2.2"}, {"2001:db8::5", "2001:db8::5"},
  };
  for (auto [listen, call] : cases) EXPECT_EQ(CallInAddress(listen), call) << listen;
}

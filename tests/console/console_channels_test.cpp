// The door's channels in-process: KeyWaiting peeks without taking, SendText
// mirrors to both sides, and each carrier check ends the door with its message.
#include "door/console/console_channels.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "door/console/door_key.h"
#include "platform/sysop_message.h"

namespace {

struct Channels {
  DoorConsole console;
  int caller = -1;
  int sysopKeys = -1;
  int screenRead = -1;
};

Channels OpenChannels(bool localMode) {
  Channels c;
  int line[2], keys[2], screen[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line), 0);
  EXPECT_EQ(pipe2(keys, O_CLOEXEC), 0);
  EXPECT_EQ(pipe2(screen, O_CLOEXEC | O_NONBLOCK), 0);
  c.caller = line[1];
  c.sysopKeys = keys[1];
  c.screenRead = screen[0];
  OpenSysopConsole(c.console.screen, screen[1]);
  OpenSysopKeyboard(c.console.keyboard, keys[0], TypedText::kCp437);
  EXPECT_TRUE(OpenCallerLine(c.console.line, line[0]));
  c.console.call.localMode = localMode;
  SetSysopMessageTarget(screen[1], false);
  return c;
}

std::string ReadAvailable(int fd) {
  std::string seen;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) seen.append(buffer, n);
  return seen;
}

}  // namespace

TEST(KeyWaiting, SeesAWaitingByteWithoutTakingIt) {
  Channels c = OpenChannels(false);
  EXPECT_FALSE(KeyWaiting(c.console));
  ASSERT_EQ(write(c.caller, "q", 1), 1);
  for (int i = 0; i < 100 && !KeyWaiting(c.console); ++i) usleep(1000);
  EXPECT_TRUE(KeyWaiting(c.console));
  EXPECT_TRUE(KeyWaiting(c.console));
  EXPECT_EQ(ReadDoorKey(c.console), 'q');
  EXPECT_FALSE(KeyWaiting(c.console));

  ASSERT_EQ(write(c.sysopKeys, "s", 1), 1);
  EXPECT_TRUE(KeyWaiting(c.console));
  EXPECT_EQ(ReadDoorKey(c.console), 's');
}

TEST(KeyWaiting, LocalModeNeverPeeksTheLine) {
  Channels c = OpenChannels(true);
  ASSERT_EQ(write(c.caller, "q", 1), 1);
  usleep(10000);
  EXPECT_FALSE(KeyWaiting(c.console));
  EXPECT_TRUE(c.console.line.pending.empty());
}

TEST(SendText, MirrorsToTheConsoleAndTheLine) {
  Channels c = OpenChannels(false);
  SendText(c.console, "\x1b[1;31;40mAB\xFE");
  EXPECT_EQ(ReadAvailable(c.screenRead), "\x1b[1;31;40mAB\xFE");
  char buffer[64];
  ssize_t n = read(c.caller, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "\x1b[1;31;40mAB\xFE");
}

TEST(SendText, LocalModeWritesTheConsoleOnly) {
  Channels c = OpenChannels(true);
  SendText(c.console, "local");
  EXPECT_EQ(ReadAvailable(c.screenRead), "local");
  fcntl(c.caller, F_SETFL, O_NONBLOCK);
  EXPECT_EQ(ReadAvailable(c.caller), "");
}

using CarrierDeathTest = ::testing::Test;

TEST(CarrierDeathTest, SendTextEndsWithBummerWhenTheCallerIsGone) {
  EXPECT_EXIT(
      {
        Channels c = OpenChannels(false);
        close(c.caller);
        SetSysopMessageTarget(2, false);
        SendText(c.console, "never seen");
      },
      ::testing::ExitedWithCode(0), "BUMMER! User hanged up on ya");
}

TEST(CarrierDeathTest, KeyWaitingEndsWithCarrierLost) {
  EXPECT_EXIT(
      {
        Channels c = OpenChannels(false);
        close(c.caller);
        SetSysopMessageTarget(2, false);
        KeyWaiting(c.console);
      },
      ::testing::ExitedWithCode(0), "CARRIER LOST!");
}

TEST(CarrierDeathTest, LocalCallIgnoresTheLine) {
  Channels c = OpenChannels(true);
  close(c.caller);
  SendText(c.console, "still here");
  EXPECT_FALSE(KeyWaiting(c.console));
}

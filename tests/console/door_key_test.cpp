// ReadDoorKey over a real socket pair (the caller) and a pipe (the sysop's
// keyboard): every mapping, the local side first, and the timed ESC cases.
#include "door/console/door_key.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

struct KeyRig {
  DoorConsole console;
  int caller = -1;  // the caller's end of the line
  int sysop = -1;   // write end of the keyboard pipe
  int screen = -1;
};

void StartRig(KeyRig& rig, bool localMode) {
  int line[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, line), 0);
  int keys[2];
  ASSERT_EQ(pipe2(keys, O_CLOEXEC), 0);
  rig.caller = line[1];
  rig.sysop = keys[1];
  rig.screen = open("/dev/null", O_WRONLY | O_CLOEXEC);
  OpenSysopConsole(rig.console.screen, rig.screen);
  OpenSysopKeyboard(rig.console.keyboard, keys[0], TypedText::kCp437);
  ASSERT_TRUE(OpenCallerLine(rig.console.line, line[0]));
  rig.console.call.port = static_cast<uint16_t>(line[0]);
  rig.console.call.localMode = localMode;
}

void StopRig(KeyRig& rig) {
  for (int fd :
       {rig.caller, rig.sysop, rig.screen, rig.console.line.readFd, rig.console.keyboard.fd}) {
    close(fd);
  }
}

void Put(int fd, const std::string& bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

struct KeyCase {
  const char* name;
  std::string local;
  std::string remote;
  std::vector<int> keys;
};

std::vector<int> ReadKeys(KeyRig& rig, std::size_t count) {
  std::vector<int> keys;
  for (std::size_t i = 0; i < count; ++i) keys.push_back(ReadDoorKey(rig.console));
  return keys;
}

}  // namespace

TEST(ReadDoorKey, MapsEveryWayAKeyArrives) {
  using namespace std::string_literals;
  const KeyCase cases[] = {
      {"plain byte", "", "a", {'a'}},
      {"remote up", "", "\x1b[A", {200}},
      {"remote down", "", "\x1b[B", {201}},
      {"remote right", "", "\x1b[C", {201}},
      {"remote left", "", "\x1b[D", {200}},
      {"remote application cursor keys", "", "\x1bOD\x1bOC", {200, 201}},
      {"remote keys the door does not use are dropped", "", "\x1b[1~\x1b[3~\x1b[15~\x1bOPz", {'z'}},
      {"remote DEL is Backspace", "", "\x7f\b", {8, 8}},
      {"remote scan left", "", "\0K"s, {200}},
      {"remote scan right", "", "\0M"s, {201}},
      {"remote scan other dropped", "", "\0;z"s, {'z'}},
      {"local left", "\0\x4B"s, "", {200}},
      {"local right", "\0\x4D"s, "", {201}},
      {"local up", "\0\x48"s, "", {200}},
      {"local down", "\0\x50"s, "", {201}},
      {"local Home and F1 dropped", "\0\x47\0\x3Bz"s, "", {'z'}},
      {"escape then letter", "", "\x1bx", {'x'}},
      {"escape then bracket alone", "", "\x1b[", {'['}},
      {"lone remote escape", "", "\x1b", {27}},
      {"lone local escape", "\x1b", "", {27}},
      {"local wins", "L", "R", {'L', 'R'}},
      {"local 0 alone", "\0"s, "", {0}},
      {"remote 0 alone", "", "\0"s, {0}},
      {"escape sequence then byte", "", "\x1b[Az", {200, 'z'}},
      {"local escape takes the remote sequence", "\x1b", "[A", {200}},
      {"escape then a scan code", "", "\x1b\0K"s, {200}},
  };
  for (const KeyCase& c : cases) {
    KeyRig rig;
    StartRig(rig, false);
    if (!c.local.empty()) Put(rig.sysop, c.local);
    if (!c.remote.empty()) Put(rig.caller, c.remote);
    EXPECT_EQ(ReadKeys(rig, c.keys.size()), c.keys) << c.name;
    StopRig(rig);
  }
}

TEST(ReadDoorKey, Utf8CallerTypesCp437) {
  KeyRig rig;
  StartRig(rig, false);
  rig.console.call.lineCharset = LineCharset::kUtf8;
  // é, then « and » (the colour codes' bytes), then the euro sign CP437 lacks.
  Put(rig.caller, "\xc3\xa9\xc2\xab\xc2\xbb\xe2\x82\xacx");
  EXPECT_EQ(ReadKeys(rig, 4), (std::vector<int>{0x82, 174, 175, 'x'}));
  StopRig(rig);
}

// Keys the decoder completes together, and a character begun when a key is
// given, are the next keys; a lead byte left alone is the CP437 byte it is.
TEST(ReadDoorKey, EitherCharsetCallerKeepsEveryByte) {
  KeyRig rig;
  StartRig(rig, false);
  rig.console.call.lineCharset = LineCharset::kAuto;
  Put(rig.caller, "\xe2\x94x\xc3\xc3\xa9\x82\xc3");
  EXPECT_EQ(ReadKeys(rig, 6), (std::vector<int>{0xe2, 0x94, 'x', 0xc3, 0x82, 0x82}));
  Put(rig.sysop, "L");  // the caller's bytes came first
  EXPECT_EQ(ReadKeys(rig, 2), (std::vector<int>{0xc3, 'L'}));
  EXPECT_FALSE(Holding(rig.console.line.pending));
  StopRig(rig);
}

TEST(ReadDoorKey, DroppedKeyDuringAnAnimationGivesNoKey) {
  KeyRig rig;
  StartRig(rig, false);
  Put(rig.caller, "\x1b[5~");
  EXPECT_EQ(TakeDoorKey(rig.console), std::nullopt);
  EXPECT_FALSE(Holding(rig.console.line.pending));
  Put(rig.caller, "y");
  EXPECT_EQ(TakeDoorKey(rig.console), std::optional<DoorKey>('y'));
  StopRig(rig);
}

TEST(ReadDoorKey, LocalModeNeverReadsTheLine) {
  KeyRig rig;
  StartRig(rig, true);
  Put(rig.caller, "R");
  Put(rig.sysop, "L\x1b");
  EXPECT_EQ(ReadDoorKey(rig.console), 'L');
  EXPECT_EQ(ReadDoorKey(rig.console), 27);  // the waiting "R" is not the caller's
  EXPECT_FALSE(Holding(rig.console.line.pending));
  StopRig(rig);
}

TEST(ReadDoorKey, LoneEscapeWaitsAboutAQuarterSecond) {
  KeyRig rig;
  StartRig(rig, false);
  Put(rig.caller, "\x1b");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadDoorKey(rig.console), 27);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(200));
  StopRig(rig);
}

TEST(ReadDoorKey, SequenceSplitAcrossTheWaitStillDecodes) {
  KeyRig rig;
  StartRig(rig, false);
  Put(rig.caller, "\x1b");
  // The rest arrives well inside the quarter second.
  std::thread late([&] {
    usleep(60 * 1000);
    Put(rig.caller, "[");
    usleep(60 * 1000);
    Put(rig.caller, "A");
  });
  EXPECT_EQ(ReadDoorKey(rig.console), 200);
  late.join();
  StopRig(rig);
}

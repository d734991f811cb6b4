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
      {"remote down", "", "\x1b[B", {208}},
      {"remote right", "", "\x1b[C", {255}},
      {"remote left", "", "\x1b[D", {255}},
      {"remote scan left", "", "\0K"s, {200}},
      {"remote scan right", "", "\0M"s, {201}},
      {"remote scan other", "", "\0H"s, {255}},
      {"local left", "\0\x4B"s, "", {200}},
      {"local right", "\0\x4D"s, "", {201}},
      {"local up", "\0\x48"s, "", {255}},
      {"local down", "\0\x50"s, "", {255}},
      {"escape then letter", "", "\x1bx", {'x'}},
      {"escape then bracket alone", "", "\x1b[", {'['}},
      {"lone remote escape", "", "\x1b", {27}},
      {"lone local escape", "\x1b", "", {27}},
      {"local wins", "L", "R", {'L', 'R'}},
      {"local 0 alone", "\0"s, "", {0}},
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

TEST(ReadDoorKey, LocalModeNeverReadsTheLine) {
  KeyRig rig;
  StartRig(rig, true);
  Put(rig.caller, "R");
  Put(rig.sysop, "L\x1b");
  EXPECT_EQ(ReadDoorKey(rig.console), 'L');
  EXPECT_EQ(ReadDoorKey(rig.console), 27);  // the waiting "R" is not the caller's
  EXPECT_TRUE(rig.console.line.pending.empty());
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

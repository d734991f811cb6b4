// --connect on the built door: the host listens on a loopback port for its
// door to call it (ENiGMA½'s socket hand-over) and the door takes that
// connection as the caller's line, the drop file naming the caller; a port
// that refuses is a start failure of its own.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr int kWaitMs = 20000;
const std::string kMenuDrawn = "\x1b[1;37;41m\x1b[23;25HADD A LiNER";

// A TCP socket bound to an ephemeral loopback port; listening when asked
// (else a connection to it is refused). Its port is in `port`.
int LoopbackSocket(bool listening, uint16_t& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
  if (listening && listen(fd, 1) != 0) return -1;
  socklen_t size = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
  port = ntohs(addr.sin_port);
  return fd;
}

// Reads from the caller's end until `needle` has come, or the time is up.
bool ReadUntil(int fd, std::string& seen, std::string_view needle) {
  char buffer[4096];
  for (int waited = 0; seen.find(needle) == std::string::npos; waited += 50) {
    pollfd in{fd, POLLIN, 0};
    if (waited > kWaitMs) return false;
    if (poll(&in, 1, 50) <= 0) continue;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return seen.find(needle) != std::string::npos;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

DoorLaunch ConnectLaunch(const TestBoard& board, uint16_t port) {
  WriteFileBytes(board.folder + "/DOOR32.SYS",
                 "2\r\n-1\r\n38400\r\nENiGMA-BBS 0.5.0-beta\r\n1\r\nJane Caller\r\nJaneDoe\r\n"
                 "10\r\n546\r\n1\r\n1\r\n");
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.args = {"--connect", "127.0.0.1:" + std::to_string(port), board.folder + "/DOOR32.SYS"};
  launch.workFolder = board.folder;
  launch.line = TestLine::None;
  return launch;
}

TEST(ConnectRun, ConnectionToTheHostsPortCarriesAWholeVisit) {
  TestBoard board = MakeTestBoard("connect", 38400, "WALL\r\n", WallBytes({{"first!", "Ann"}}));
  uint16_t port = 0;
  int listener = LoopbackSocket(true, port);
  ASSERT_GE(listener, 0);
  DoorProcess door = LaunchDoor(ConnectLaunch(board, port));
  pollfd waiting{listener, POLLIN, 0};
  ASSERT_EQ(poll(&waiting, 1, kWaitMs), 1);
  int caller = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(caller, 0);
  std::string seen;
  ASSERT_TRUE(ReadUntil(caller, seen, kMenuDrawn)) << seen;
  // ADD A LiNER, the liner (a 255 stays one byte: no telnet), yes, the handle.
  const std::string keys = "\rHello \xFF wall\ryhx";
  ASSERT_EQ(write(caller, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  EXPECT_EQ(WaitForExit(door, kWaitMs), 0) << door.errorsSeen;
  EXPECT_TRUE(ReadUntil(caller, seen, "BACK TO DA BOARD"));
  const std::string wall = ReadFileBytes(board.wallPath());
  EXPECT_NE(wall.find("\x0CHello \xFF wall"), std::string::npos);
  EXPECT_NE(wall.find("\x07JaneDoe"), std::string::npos);
  close(caller);
  close(listener);
  Dispose(door);
}

TEST(ConnectRun, RefusedConnectionIsAStartFailureOfItsOwn) {
  TestBoard board = MakeTestBoard("connect-refused", 38400, "WALL\r\n", WallBytes({}));
  uint16_t port = 0;
  int bound = LoopbackSocket(false, port);  // held, so nobody else listens there meanwhile
  ASSERT_GE(bound, 0);
  DoorProcess door = LaunchDoor(ConnectLaunch(board, port));
  EXPECT_EQ(WaitForExit(door, kWaitMs), 245);
  EXPECT_EQ(door.consoleSeen, "\xFE Cannot connect to the host, Halting\x07\r\n  127.0.0.1:" +
                                  std::to_string(port) +
                                  ": Connection refused (--connect)\r\n");
  close(bound);
  Dispose(door);
}

}  // namespace

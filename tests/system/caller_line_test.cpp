// The caller's line over each kind of descriptor a host hands the door:
// a non-destructive peek, carrier loss when the far end goes, telnet only on
// TCP, and a write to a gone caller that marks the line instead of killing.
#include "system/caller_line.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>

#include "system/input_wait.h"
#include "system/line_reports.h"
#include "system/program_exit.h"
#include "tests/portable/split_feed.h"
#include "test_support.h"

namespace {

// The door's end and the peer's end of one connection.
struct Connection {
  int door = -1;
  int peer = -1;
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  // A pty the line made raw is put back while both ends are still open: the
  // settings kept for it are kept by descriptor number, and the next
  // connection's pty may well get the same number.
  ~Connection() {
    RestoreTerminal();
    ClosePeer();
    if (door >= 0) close(door);
  }
  void ClosePeer() {
    if (peer >= 0) close(peer);
    peer = -1;
  }
};

void UnixSocketPair(Connection& c) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  c.door = fds[0];
  c.peer = fds[1];
}

// The door holds the slave, as under a host that runs it on a pty, left in
// the line mode a new pty starts in.
void PtyInLineMode(Connection& c) {
  c.peer = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(c.peer, 0);
  ASSERT_EQ(grantpt(c.peer), 0);
  ASSERT_EQ(unlockpt(c.peer), 0);
  c.door = open(ptsname(c.peer), O_RDWR | O_NOCTTY);
  ASSERT_GE(c.door, 0);
}

// The same, raw, as most hosts hand it over.
void PtyPair(Connection& c) {
  PtyInLineMode(c);
  termios raw{};
  ASSERT_EQ(tcgetattr(c.door, &raw), 0);
  cfmakeraw(&raw);
  ASSERT_EQ(tcsetattr(c.door, TCSANOW, &raw), 0);
}

void TcpPair(Connection& c) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  socklen_t size = sizeof address;
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  c.peer = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(connect(c.peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  c.door = accept(listener, nullptr, nullptr);
  close(listener);
  ASSERT_GE(c.door, 0);
}

// Waits (as the door would) until the line has taken in a byte.
bool ByteArrives(CallerLine& line) {
  for (int i = 0; i < 50 && !LineByteWaiting(line); ++i) WaitForInput(&line, nullptr, 100);
  return LineByteWaiting(line);
}

bool CarrierLostSoon(CallerLine& line) {
  for (int i = 0; i < 50 && LineCarrierPresent(line); ++i) WaitForInput(&line, nullptr, 100);
  return !LineCarrierPresent(line);
}

using MakePair = void (*)(Connection&);

struct LineKindCase {
  const char* name;
  MakePair make;
  LineKind kind;
  bool telnet;
};

const LineKindCase kKinds[] = {
    {"unix socket", UnixSocketPair, LineKind::OtherSocket, false},
    {"pty", PtyPair, LineKind::Terminal, false},
    {"tcp", TcpPair, LineKind::TcpSocket, true},
};

TEST(CallerLine, KindAndTelnetFollowTheDescriptor) {
  for (const LineKindCase& k : kKinds) {
    Connection c;
    k.make(c);
    CallerLine line;
    ASSERT_TRUE(OpenCallerLine(line, c.door)) << k.name;
    EXPECT_EQ(line.kind, k.kind) << k.name;
    EXPECT_EQ(line.telnet, k.telnet) << k.name;
    EXPECT_TRUE(LineCarrierPresent(line)) << k.name;
  }
}

// What the line check tells the sysop about a descriptor, and which ones it
// takes: every kind a host or a wrong number can hand the door.
TEST(CallerLine, DescriptorsAreToldApartAndOnlyStreamsCarryACall) {
  int tmp[2];
  ASSERT_EQ(pipe(tmp), 0);
  close(tmp[1]);
  const int closedFd = 987;  // far above anything the test has open
  char fileName[] = "/tmp/caller-line-file-XXXXXX";
  const int file = mkstemp(fileName);
  unlink(fileName);
  const int folder = open("/tmp", O_RDONLY | O_DIRECTORY);
  const int datagram = socket(AF_INET, SOCK_DGRAM, 0);
  const int listening = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(listen(listening, 1), 0);
  Connection unix, tcp, pty;
  UnixSocketPair(unix);
  TcpPair(tcp);
  PtyPair(pty);
  const struct {
    const char* name;
    int fd;
    DescriptorKind kind;
    bool carries;
  } cases[] = {
      {"closed", closedFd, DescriptorKind::NotOpen, false},
      {"negative", -1, DescriptorKind::NotOpen, false},
      {"read end of a pipe", tmp[0], DescriptorKind::NotReadWrite, false},
      {"regular file", file, DescriptorKind::RegularFile, false},
      {"folder", folder, DescriptorKind::NotReadWrite, false},
      {"datagram socket", datagram, DescriptorKind::OtherSocket, false},
      {"listening socket", listening, DescriptorKind::ListeningSocket, false},
      {"unix socket", unix.door, DescriptorKind::StreamSocket, true},
      {"tcp socket", tcp.door, DescriptorKind::TcpSocket, true},
      {"pty", pty.door, DescriptorKind::Terminal, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DescribeDescriptor(c.fd), c.kind) << c.name;
    EXPECT_EQ(CanCarryCall(DescribeDescriptor(c.fd)), c.carries) << c.name;
    CallerLine line;
    if (c.fd > 2) {
      EXPECT_EQ(OpenCallerLine(line, c.fd), c.carries) << c.name;
      if (c.carries) {
        EXPECT_EQ(line.kind, LineKindOf(c.fd)) << c.name;
      }
    }
  }
  EXPECT_STREQ(DescriptorKindText(DescriptorKind::NotOpen), "not open");
  for (int fd : {tmp[0], file, folder, datagram, listening}) close(fd);
}

TEST(CallerLine, PeekLeavesTheByteForTheRead) {
  for (const LineKindCase& k : kKinds) {
    Connection c;
    k.make(c);
    CallerLine line;
    ASSERT_TRUE(OpenCallerLine(line, c.door));
    EXPECT_FALSE(LineByteWaiting(line)) << k.name;
    WriteString(c.peer, "xy");
    ASSERT_TRUE(ByteArrives(line)) << k.name;
    EXPECT_TRUE(LineByteWaiting(line)) << k.name;
    EXPECT_EQ(LineReadByte(line), 'x') << k.name;
    EXPECT_EQ(LineReadByte(line), 'y') << k.name;
    EXPECT_FALSE(LineByteWaiting(line)) << k.name;
  }
}

// Keys that arrive while the door holds some are left in the kernel until
// the door writes: reading held keys costs no system call, and a write is
// time passing, after which the line is asked again. Each look that brought
// bytes counts as a batch.
TEST(CallerLine, HeldKeysAreAddedToOnlyAfterTheDoorWrites) {
  for (const LineKindCase& k : kKinds) {
    Connection c;
    k.make(c);
    CallerLine line;
    ASSERT_TRUE(OpenCallerLine(line, c.door));
    WriteString(c.peer, "ab");
    ASSERT_TRUE(ByteArrives(line)) << k.name;
    ASSERT_EQ(Unread(line.pending), "ab") << k.name;
    WriteString(c.peer, "cd");
    pollfd more{c.door, POLLIN, 0};
    ASSERT_EQ(poll(&more, 1, 5000), 1) << k.name;
    EXPECT_TRUE(LineCarrierPresent(line)) << k.name;
    EXPECT_EQ(Unread(line.pending), "ab") << k.name;
    LineWrite(line, "x");
    EXPECT_TRUE(LineByteWaiting(line)) << k.name;
    EXPECT_EQ(Unread(line.pending), "abcd") << k.name;
    EXPECT_EQ(line.batches, 2u) << k.name;
  }
}

TEST(CallerLine, ClosedSocketPeerIsCarrierLoss) {
  const LineKindCase sockets[] = {kKinds[0], kKinds[2]};
  for (const LineKindCase& k : sockets) {
    Connection c;
    k.make(c);
    CallerLine line;
    ASSERT_TRUE(OpenCallerLine(line, c.door));
    WriteString(c.peer, "z");
    c.ClosePeer();
    ASSERT_TRUE(ByteArrives(line)) << k.name;  // what was sent before the close still counts
    EXPECT_EQ(LineReadByte(line), 'z') << k.name;
    EXPECT_TRUE(CarrierLostSoon(line)) << k.name;
    EXPECT_TRUE(line.hungUp) << k.name;
    EXPECT_EQ(LineReadByte(line), 0) << k.name;
  }
}

TEST(CallerLine, WriteAfterPeerClosedMarksHungUpWithoutSigpipe) {
  // Sockets must not raise SIGPIPE even where the program never ignored it.
  signal(SIGPIPE, SIG_DFL);
  const LineKindCase sockets[] = {kKinds[0], kKinds[2]};
  for (const LineKindCase& k : sockets) {
    Connection c;
    k.make(c);
    CallerLine line;
    ASSERT_TRUE(OpenCallerLine(line, c.door));
    c.ClosePeer();
    // A TCP peer's reset comes back only after the first write reached it.
    for (int i = 0; i < 50 && !line.hungUp; ++i) {
      LineWrite(line, "still there?");
      WaitForInput(nullptr, nullptr, 20);
    }
    EXPECT_TRUE(line.hungUp) << k.name;
    EXPECT_FALSE(LineCarrierPresent(line)) << k.name;
  }
}

TEST(CallerLine, TelnetCommandsNeverReachTheDoorOverTcp) {
  Connection c;
  TcpPair(c);
  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, c.door));
  WriteString(c.peer,
              "\xff\xfb\x01"
              "a\xff\xff"
              "\xff\xfa\x18\x01\xff\xf0"
              "b\r\n");
  EXPECT_EQ(LineReadByte(line), 'a');
  EXPECT_EQ(LineReadByte(line), 255);
  EXPECT_EQ(LineReadByte(line), 'b');
  EXPECT_EQ(LineReadByte(line), '\r');
  EXPECT_FALSE(LineByteWaiting(line));

  LineWrite(line,
            "\xff"
            "x");
  EXPECT_EQ(Visible(ReadCount(c.peer, 3)), Visible("\xff\xff"
                                                   "x"));
}

TEST(CallerLine, OtherLinesCarryEveryByteUnchanged) {
  const LineKindCase plain[] = {kKinds[0], kKinds[1]};
  for (const LineKindCase& k : plain) {
    Connection c;
    k.make(c);
    CallerLine line;
    ASSERT_TRUE(OpenCallerLine(line, c.door));
    WriteString(c.peer, "\xff\xfb\x01\r\n");
    std::string got;
    for (int i = 0; i < 5; ++i) got.push_back(static_cast<char>(LineReadByte(line)));
    EXPECT_EQ(Visible(got), Visible("\xff\xfb\x01\r\n")) << k.name;
    LineWrite(line,
              "\xff"
              "x");
    EXPECT_EQ(Visible(ReadCount(c.peer, 2)), Visible("\xff"
                                                     "x"))
        << k.name;
  }
}

// A host may hand over a pty in the line mode it was opened in: the line
// still takes keys as they come, with no echo, and sends bytes as they are;
// at the end the host gets its settings back.
TEST(CallerLine, PtyInLineModeGoesRawForTheCallAndIsPutBack) {
  Connection c;
  PtyInLineMode(c);
  termios found{};
  ASSERT_EQ(tcgetattr(c.door, &found), 0);
  ASSERT_NE(found.c_lflag & ICANON, 0u);

  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, c.door));
  WriteString(c.peer, "\x1b[A");
  ASSERT_TRUE(ByteArrives(line));  // no Enter needed
  WriteString(c.peer, "\r\x7f");
  std::string got;
  for (int i = 0; i < 5; ++i) got.push_back(static_cast<char>(LineReadByte(line)));
  EXPECT_EQ(Visible(got), Visible("\x1b[A\r\x7f"));
  LineWrite(line, "wall\r\n");
  EXPECT_EQ(Visible(ReadCount(c.peer, 6)), Visible("wall\r\n"));  // no echo came before it
  pollfd more{c.peer, POLLIN, 0};
  EXPECT_EQ(poll(&more, 1, 100), 0);

  RestoreTerminal();
  termios after{};
  ASSERT_EQ(tcgetattr(c.door, &after), 0);
  EXPECT_EQ(after.c_lflag, found.c_lflag);
  EXPECT_EQ(after.c_iflag, found.c_iflag);
  EXPECT_EQ(after.c_oflag, found.c_oflag);
}

// Fills the peer's side of a socket with a counting pattern until it holds no
// more; returns what was sent.
std::string FloodUntilFull(int peer) {
  fcntl(peer, F_SETFL, fcntl(peer, F_GETFL) | O_NONBLOCK);
  std::string sent;
  char chunk[1024];
  for (;;) {
    for (std::size_t i = 0; i < sizeof chunk; ++i)
      chunk[i] = static_cast<char>((sent.size() + i) % 251);
    ssize_t n = write(peer, chunk, sizeof chunk);
    if (n <= 0) break;
    sent.append(chunk, static_cast<std::size_t>(n));
  }
  return sent;
}

// A caller who sends far faster than the door reads: the line holds a bounded
// amount, the rest waits in the kernel, and every byte still arrives in order.
TEST(CallerLine, FloodIsHeldBackAndNothingIsLost) {
  Connection c;
  UnixSocketPair(c);
  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, c.door));
  const std::string sent = FloodUntilFull(c.peer);
  ASSERT_GT(sent.size(), 64u * 1024);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(LineCarrierPresent(line));
  EXPECT_LE(HeldCount(line.pending), 8u * 1024);
  std::string got;
  while (got.size() < sent.size() && !line.hungUp)
    got.push_back(static_cast<char>(LineReadByte(line)));
  EXPECT_TRUE(got == sent) << got.size() << " of " << sent.size() << " bytes came back";
}

TEST(CallerLine, HangUpIsSeenWhileTheLineHoldsUnreadKeys) {
  Connection c;
  UnixSocketPair(c);
  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, c.door));
  FloodUntilFull(c.peer);
  ASSERT_TRUE(LineCarrierPresent(line));
  c.ClosePeer();
  EXPECT_TRUE(CarrierLostSoon(line));
}

TEST(CallerLine, PtyMasterClosedIsCarrierLoss) {
  Connection c;
  PtyPair(c);
  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, c.door));
  c.ClosePeer();
  EXPECT_TRUE(CarrierLostSoon(line));
  LineWrite(line, "gone");  // must not block or kill
  EXPECT_TRUE(line.hungUp);
}

TEST(CallerLine, OpensOnlyWhatIsReadableAndWritable) {
  Pipe p;
  CallerLine line;
  EXPECT_FALSE(OpenCallerLine(line, p.read));   // read end only
  EXPECT_FALSE(OpenCallerLine(line, p.write));  // write end only
  EXPECT_FALSE(OpenCallerLine(line, 999));      // not open
  EXPECT_FALSE(OpenCallerLine(line, -1));
  Connection c;
  UnixSocketPair(c);
  EXPECT_TRUE(OpenCallerLine(line, c.door));
}

TEST(CallerLine, SharesStreamWithTheSameSocketOnly) {
  Connection c;
  UnixSocketPair(c);
  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, c.door));
  int copy = dup(c.door);
  EXPECT_TRUE(LineSharesStream(line, copy));
  EXPECT_FALSE(LineSharesStream(line, c.peer));
  close(copy);
}

// Port 0: keys on descriptor 0, output on 1, here two pipes. In a child, since
// the standard streams change.
TEST(CallerLine, StandardStreamPipes) {
  EXPECT_EXIT(
      {
        alarm(20);
        InstallSignalHandlers();
        Pipe in;
        Pipe out;
        CHILD_REQUIRE(dup2(in.read, 0) == 0 && dup2(out.write, 1) == 1);
        CallerLine line;
        CHILD_REQUIRE(OpenCallerLine(line, 0));
        CHILD_REQUIRE(line.kind == LineKind::Pipe && !line.telnet);
        CHILD_REQUIRE(LineSharesStream(line, 1));
        CHILD_REQUIRE(!LineSharesStream(line, 2));

        WriteString(in.write,
                    "\xff"
                    "k");
        CHILD_REQUIRE(ByteArrives(line));
        CHILD_REQUIRE(LineReadByte(line) == 255);
        CHILD_REQUIRE(LineReadByte(line) == 'k');
        LineWrite(line,
                  "\xff"
                  "o");
        out.CloseWrite();
        CHILD_REQUIRE(ReadCount(out.read, 2) ==
                      "\xff"
                      "o");

        in.CloseWrite();  // the host's side of the input goes
        CHILD_REQUIRE(CarrierLostSoon(line));

        CallerLine output;
        CHILD_REQUIRE(OpenCallerLine(output, 0));
        out.CloseRead();  // no one reads the output any more: EPIPE, not SIGPIPE
        LineWrite(output, "hello");
        CHILD_REQUIRE(output.hungUp);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

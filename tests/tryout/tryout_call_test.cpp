// The try-out host end to end, as a sysop uses it: the host in one terminal,
// Debian's telnet client calling in from another, and plain sockets where the
// test needs to see the bytes themselves.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/board_files.h"
#include "tests/support/caller_charsets.h"
#include "tests/support/door_process.h"
#include "tests/support/pty_process.h"

namespace {

constexpr int kTimeoutMs = 15000;
const std::string kCallIn = "call in with: telnet 127.0.0.1 ";
// The host's options, then its question for the terminal type.
const std::string kNegotiation(
    "\xFF\xFB\x01\xFF\xFB\x03\xFF\xFD\x03\xFF\xFE\x22\xFF\xFB\x00\xFF\xFD\x00\xFF\xFD\x18", 21);

const std::vector<std::pair<std::string, std::string>> kEnv = {{"PATH", "/usr/bin:/bin"},
                                                               {"TERM", "ansi"}};

PtyProcess StartHost(const std::string& board, const std::vector<std::string>& more) {
  PtyLaunch launch;
  launch.program = VELTRIN_TRYOUT_PATH;
  launch.args = {"--port", "0", "--board", board};
  launch.args.insert(launch.args.end(), more.begin(), more.end());
  launch.env = kEnv;
  return StartInPty(launch);
}

int ListeningPort(PtyProcess& host) {
  if (!WaitForOutput(host, "(Ctrl-C here stops)", kTimeoutMs)) return -1;
  return std::stoi(host.output.substr(host.output.find(kCallIn) + kCallIn.size()));
}

// The host's console is read all along: a door whose console is not read
// would block on it, as it would on a sysop's frozen terminal.
bool CallerSees(PtyProcess& host, PtyProcess& caller, std::string_view needle,
                std::size_t from = 0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (caller.output.find(needle, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ReadOutput(host, 0);
    ReadOutput(caller, 20);
  }
  return true;
}

// Telnet reads its own commands in line mode; keys typed before it is back
// in character mode would arrive changed (Enter as a line feed).
bool BackInCharacterMode(PtyProcess& host, PtyProcess& caller) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  termios mode{};
  while (tcgetattr(caller.master, &mode) == 0 && (mode.c_lflag & ICANON)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ReadOutput(host, 0);
    ReadOutput(caller, 20);
  }
  return true;
}

// The text of a screen with every ESC [ ... sequence taken out, so a name
// drawn cell by cell reads as one run of bytes again.
std::string WithoutCsi(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7e)) ++i;
      continue;
    }
    text.push_back(bytes[i]);
  }
  return text;
}

std::string ShortStringAt(const std::string& record, std::size_t offset) {
  if (record.size() <= offset) return "";
  auto length = static_cast<unsigned char>(record[offset]);
  return record.substr(offset + 1, length);
}

// Reads until what the caller got ends with `tail` (the door's last send
// before it waits for a key), then until nothing more comes for a while.
void UntilCallerWaitsAfter(PtyProcess& host, PtyProcess& caller, std::string_view tail) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (!caller.output.ends_with(tail) && std::chrono::steady_clock::now() < deadline) {
    ReadOutput(host, 0);
    ReadOutput(caller, 20);
  }
  std::size_t seen;
  do {
    seen = caller.output.size();
    for (int i = 0; i < 20; ++i) {
      ReadOutput(host, 0);
      ReadOutput(caller, 20);
    }
  } while (caller.output.size() != seen);
}

int ConnectTo(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

struct SocketRead {
  std::string bytes;
  bool ended = false;  // the far end closed the connection
};

// Reads what the socket gets within `timeoutMs`, reading the host's console
// meanwhile; stops early once `needle` is in, or at end of file.
SocketRead ReadSocket(int fd, PtyProcess& host, std::string_view needle, int timeoutMs) {
  SocketRead got;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline &&
         (needle.empty() || got.bytes.find(needle) == std::string::npos)) {
    ReadOutput(host, 0);
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      got.ended = true;
      break;
    }
    got.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

struct Signature {
  const char* key;  // the answer to (H)ANDLE / (N)AME / (A)NONYMOUS
  std::string name;
  std::string handle;
  std::string author;  // what the wall must hold
};

}  // namespace

TEST(TryoutCall, TelnetCallerAddsALinerSignedAsTheHostWasTold) {
  ASSERT_STRNE(TELNET_PATH, "") << "telnet is not installed (scripts/deps.sh --test installs it)";
  // Byte 255 is IAC on a telnet line: it reaches the client only if the door
  // doubles it, and reads back as one byte only if the client undoubles it.
  const Signature cases[] = {
      {"h", "Terry Tryout", "Tr\xFFout", "Tr\xFFout"},
      {"n", "J\xFF Caller", "Tryout", "J\xFF Caller"},
  };
  for (const Signature& c : cases) {
    std::string board = MakeTempFolder("tryout-call");
    PtyProcess host = StartHost(board, {"--once", "--name", c.name, "--handle", c.handle});
    int port = ListeningPort(host);
    ASSERT_GT(port, 0) << host.output;
    PtyLaunch telnet;
    telnet.program = TELNET_PATH;
    telnet.args = {"-8", "127.0.0.1", std::to_string(port)};
    telnet.env = kEnv;
    PtyProcess caller = StartInPty(telnet);

    ASSERT_TRUE(CallerSees(host, caller, "say your piece")) << caller.output;  // the wall
    ASSERT_TRUE(CallerSees(host, caller, "ADD A LiNER"));
    TypeKeys(caller, "\r");
    ASSERT_TRUE(CallerSees(host, caller, "CURRENT COLOR"));
    TypeKeys(caller, "hello");
    // The client's own commands in the middle of the liner must not reach it.
    for (const char* command : {"send nop\r", "send ayt\r"}) {
      std::size_t before = caller.output.size();
      TypeKeys(caller, "\x1d");
      ASSERT_TRUE(CallerSees(host, caller, "telnet> ", before));
      TypeKeys(caller, command);
      ASSERT_TRUE(BackInCharacterMode(host, caller));
    }
    TypeKeys(caller, " wall\r");
    ASSERT_TRUE(CallerSees(host, caller, "SAVE YER LiNER?"));
    TypeKeys(caller, "y");
    ASSERT_TRUE(CallerSees(host, caller, "NONYMOUS"));
    std::size_t beforeRedraw = caller.output.size();
    TypeKeys(caller, c.key);
    ASSERT_TRUE(CallerSees(host, caller, "EXiT", beforeRedraw));
    TypeKeys(caller, "x");
    EXPECT_TRUE(CallerSees(host, caller, "BACK TO DA BOARD"));
    EXPECT_GE(WaitForExit(caller, kTimeoutMs), 0);
    EXPECT_EQ(WaitForExit(host, kTimeoutMs), 0) << host.output;

    std::string wall = ReadFileBytes(board + "/LINEDATA.DAT");
    EXPECT_EQ(ShortStringAt(wall, 9 * 512), "hello wall") << c.key;
    EXPECT_EQ(ShortStringAt(wall, 9 * 512 + 256), c.author) << c.key;
    std::string redraw = WithoutCsi(caller.output.substr(beforeRedraw));
    EXPECT_NE(redraw.find(c.author), std::string::npos) << c.key;
    EXPECT_EQ(redraw.find("\xFF\xFF"), std::string::npos) << c.key;
    // The sysop watched the same call on the host's terminal.
    std::string console = WithoutCsi(host.output);
    EXPECT_NE(console.find("say your piece"), std::string::npos);
    EXPECT_NE(console.find(c.author), std::string::npos) << c.key;
    StopPty(caller);
    StopPty(host);
  }
}

struct TelnetVisit {
  std::string menuScreen;    // what the caller got up to the menu waiting for a key
  std::string editorScreen;  // and up to the typed liner, before Enter
  std::string liner;         // slot 10 of the wall file afterwards
  std::string console;       // the host's terminal
};

TelnetVisit VisitThroughTelnet(const std::string& term, bool utf8) {
  TelnetVisit visit;
  std::string board = MakeTempFolder("tryout-charset");
  PtyProcess host = StartHost(board, {"--once"});
  int port = ListeningPort(host);
  PtyLaunch telnet;
  telnet.program = TELNET_PATH;
  telnet.args = {"-8", "127.0.0.1", std::to_string(port)};
  telnet.env = {{"PATH", "/usr/bin:/bin"}, {"TERM", term}};
  PtyProcess caller = StartInPty(telnet);
  if (port > 0 && CallerSees(host, caller, "BACK TO DA BOARD")) {
    UntilCallerWaitsAfter(host, caller, "ADD A LiNER");  // the bar's highlight
    visit.menuScreen = caller.output;
    TypeKeys(caller, "\r" + EditorKeysFor(utf8).typed);
    UntilCallerWaitsAfter(host, caller, "!");  // the last key's echo
    visit.editorScreen = caller.output;
    TypeKeys(caller, "\r");
    if (CallerSees(host, caller, "SAVE YER LiNER?")) TypeKeys(caller, "y");
    if (CallerSees(host, caller, "NONYMOUS")) TypeKeys(caller, "h");
    if (CallerSees(host, caller, "EXiT")) TypeKeys(caller, "x");
    WaitForExit(host, kTimeoutMs);
  }
  visit.console = host.output;
  StopPty(caller);
  StopPty(host);
  std::string wall = ReadFileBytes(board + "/LINEDATA.DAT");
  visit.liner = ShortStringAt(wall, 9 * 512);
  return visit;
}

// The client's terminal type decides the line's character set; either way the
// caller's keys do what they should and the screen is the same.
TEST(TryoutCall, TerminalTypePicksTheCharsetAndTheCallerSeesTheSameWall) {
  ASSERT_STRNE(TELNET_PATH, "") << "telnet is not installed (scripts/deps.sh --test installs it)";
  TelnetVisit bbs = VisitThroughTelnet("ansi", false);
  TelnetVisit desktop = VisitThroughTelnet("xterm", true);
  ASSERT_FALSE(bbs.menuScreen.empty()) << bbs.console;
  ASSERT_FALSE(desktop.menuScreen.empty()) << desktop.console;
  EXPECT_NE(bbs.console.find(": sending CP437"), std::string::npos) << bbs.console;
  EXPECT_NE(desktop.console.find(": sending UTF-8"), std::string::npos) << desktop.console;
  EXPECT_EQ(bbs.liner, EditorKeysFor(false).liner);
  EXPECT_EQ(desktop.liner, EditorKeysFor(true).liner);
  EXPECT_NE(desktop.menuScreen.find("\xe2\x96\x91"), std::string::npos);  // ░ as UTF-8
  EXPECT_EQ(ScreenDifference(bbs.menuScreen, desktop.menuScreen), "");
  EXPECT_EQ(ScreenDifference(bbs.editorScreen, desktop.editorScreen), "");
}

TEST(TryoutCall, CallersAreTakenOneAtATimeAndCtrlCAtTheConsoleStopsTheHost) {
  std::string board = MakeTempFolder("tryout-turns");
  PtyProcess host = StartHost(board, {});
  int port = ListeningPort(host);
  ASSERT_GT(port, 0) << host.output;

  int first = ConnectTo(port);
  ASSERT_GE(first, 0);
  std::string firstSeen = ReadSocket(first, host, "ADD A LiNER", kTimeoutMs).bytes;
  EXPECT_EQ(firstSeen.substr(0, kNegotiation.size()), kNegotiation);
  ASSERT_NE(firstSeen.find("ADD A LiNER"), std::string::npos);

  int second = ConnectTo(port);
  ASSERT_GE(second, 0);
  EXPECT_EQ(ReadSocket(second, host, "", 500).bytes, "") << "a second door ran at once";

  close(first);  // the first caller hangs up; the host takes the second
  std::string secondSeen = ReadSocket(second, host, "ADD A LiNER", kTimeoutMs).bytes;
  EXPECT_EQ(secondSeen.substr(0, kNegotiation.size()), kNegotiation);
  ASSERT_NE(secondSeen.find("ADD A LiNER"), std::string::npos);
  EXPECT_NE(host.output.find("BUMMER! User hanged up on ya"), std::string::npos);

  TypeKeys(host, "\x03");  // the door has the terminal raw: Ctrl-C is its key
  EXPECT_TRUE(WaitForOutput(host, "veltrin-tryout: stopped", kTimeoutMs)) << host.output;
  termios seen{};
  ASSERT_EQ(tcgetattr(host.master, &seen), 0);
  EXPECT_TRUE(seen.c_lflag & ICANON) << "the sysop's terminal was left raw";
  EXPECT_TRUE(seen.c_lflag & ECHO);
  EXPECT_EQ(WaitForExit(host, kTimeoutMs), 0);
  EXPECT_NE(host.output.find("^C"), std::string::npos);
  EXPECT_TRUE(ReadSocket(second, host, "", kTimeoutMs).ended)
      << "the second caller is cut off at the end";
  close(second);
  StopPty(host);
}

// A crowd calling while one caller is on: every one of them gets connected
// and waits in the host's queue, none is refused or left to time out.
TEST(TryoutCall, ACrowdWaitsConnectedWhileOneCallIsOn) {
  constexpr int kCrowd = 200;
  PtyProcess host = StartHost(MakeTempFolder("tryout-crowd"), {});
  int port = ListeningPort(host);
  ASSERT_GT(port, 0) << host.output;
  int first = ConnectTo(port);
  ASSERT_GE(first, 0);
  ASSERT_NE(ReadSocket(first, host, "ADD A LiNER", kTimeoutMs).bytes.find("ADD A LiNER"),
            std::string::npos);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::vector<pollfd> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    crowd.push_back({fd, POLLOUT, 0});
  }
  int connected = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  for (pollfd& caller : crowd) {
    while (std::chrono::steady_clock::now() < deadline && poll(&caller, 1, 100) == 0) {
      ReadOutput(host, 0);
    }
    int err = -1;
    socklen_t size = sizeof err;
    getsockopt(caller.fd, SOL_SOCKET, SO_ERROR, &err, &size);
    if ((caller.revents & POLLOUT) != 0 && err == 0) ++connected;
  }
  EXPECT_EQ(connected, kCrowd);
  for (pollfd& caller : crowd) close(caller.fd);
  close(first);
  TypeKeys(host, "\x03");
  WaitForExit(host, kTimeoutMs);
  StopPty(host);
}

// The door named relative to where the sysop started the host, and board
// folders whose own names hold a space or a backslash: each call still
// reaches the menu.
TEST(TryoutCall, DoorAndBoardNamedAsTheSysopLikesServeACall) {
  struct Naming {
    const char* name;
    std::string door;   // --door, from the sysop's folder; empty: the built one
    std::string board;  // under a fresh temporary folder
  };
  const Naming cases[] = {
      {"relative door", "./veltrin", "board"},
      {"space in the board", "", "my board"},
      {"backslash in the board", "", "back\\slash"},
  };
  for (const Naming& c : cases) {
    std::string sysopFolder = MakeTempFolder("tryout-naming");
    ASSERT_EQ(symlink(VELTRIN_PATH, (sysopFolder + "/veltrin").c_str()), 0);
    PtyLaunch launch;
    launch.program = VELTRIN_TRYOUT_PATH;
    launch.args = {"--once", "--port", "0", "--board", c.board};
    if (!c.door.empty()) launch.args.insert(launch.args.end(), {"--door", c.door});
    launch.workFolder = sysopFolder;
    launch.env = kEnv;
    PtyProcess host = StartInPty(launch);
    int port = ListeningPort(host);
    ASSERT_GT(port, 0) << c.name << ": " << host.output;
    int caller = ConnectTo(port);
    ASSERT_GE(caller, 0) << c.name;
    EXPECT_NE(ReadSocket(caller, host, "ADD A LiNER", kTimeoutMs).bytes.find("ADD A LiNER"),
              std::string::npos)
        << c.name << ": " << host.output;
    close(caller);
    EXPECT_EQ(WaitForExit(host, kTimeoutMs), 0) << c.name;
    StopPty(host);
  }
}

TEST(TryoutCall, AStopSignalDuringACallHangsUpTheDoorAndStopsTheHost) {
  PtyProcess host = StartHost(MakeTempFolder("tryout-term"), {});
  int port = ListeningPort(host);
  ASSERT_GT(port, 0) << host.output;
  int caller = ConnectTo(port);
  ASSERT_GE(caller, 0);
  ASSERT_NE(ReadSocket(caller, host, "ADD A LiNER", kTimeoutMs).bytes.find("ADD A LiNER"),
            std::string::npos);
  kill(host.pid, SIGTERM);
  EXPECT_TRUE(ReadSocket(caller, host, "", kTimeoutMs).ended);
  EXPECT_EQ(WaitForExit(host, kTimeoutMs), 0);
  EXPECT_NE(host.output.find("BUMMER! User hanged up on ya"), std::string::npos) << host.output;
  EXPECT_NE(host.output.find("veltrin-tryout: stopped"), std::string::npos);
  close(caller);
  StopPty(host);
}

// A scripted client that offers its window size, as SyncTERM and PuTTY do
// when they connect: the host answers DO and reads the size, then the call
// goes on; one that offers and never tells holds the call only a moment.
TEST(TryoutCall, AClientOfferingItsWindowSizeIsAnsweredAndHeard) {
  const std::string doWindowSize("\xFF\xFD\x1F", 3);
  const struct {
    const char* name;
    std::string size;  // the client's IAC SB NAWS once answered; empty: it never tells
    const char* said;  // on the host's console
  } cases[] = {
      {"tells", std::string("\xFF\xFA\x1F\x00\x64\x00\x1E\xFF\xF0", 9), "the caller's window is 100 x 30"},
      {"small", std::string("\xFF\xFA\x1F\x00\x50\x00\x18\xFF\xF0", 9),
       "the caller's window is 80 x 24, smaller than the wall's 80 x 25"},
      {"never tells", "", "the caller's terminal did not say what it is"},
  };
  for (const auto& c : cases) {
    PtyProcess host = StartHost(MakeTempFolder("tryout-naws"), {"--once"});
    int port = ListeningPort(host);
    ASSERT_GT(port, 0) << c.name << ": " << host.output;
    int caller = ConnectTo(port);
    ASSERT_GE(caller, 0) << c.name;
    ASSERT_EQ(send(caller, "\xFF\xFB\x1F", 3, MSG_NOSIGNAL), 3);  // IAC WILL NAWS
    SocketRead answer = ReadSocket(caller, host, doWindowSize, kTimeoutMs);
    EXPECT_NE(answer.bytes.find(doWindowSize), std::string::npos) << c.name << ": no DO NAWS";
    if (!c.size.empty()) {
      ASSERT_EQ(send(caller, c.size.data(), c.size.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(c.size.size()));
    }
    SocketRead call = ReadSocket(caller, host, "ADD A LiNER", kTimeoutMs);
    EXPECT_NE(call.bytes.find("ADD A LiNER"), std::string::npos) << c.name << ": " << host.output;
    EXPECT_TRUE(WaitForOutput(host, c.said, kTimeoutMs)) << c.name << ": " << host.output;
    close(caller);
    EXPECT_EQ(WaitForExit(host, kTimeoutMs), 0) << c.name;
    StopPty(host);
  }
}

// --rate reaches the door as a host that knows its caller's modem tells it:
// on DOOR32.SYS line 3 and in EXITINFO.BBS.
TEST(TryoutCall, TheRateTheSysopGivesIsTheOneTheDoorIsTold) {
  std::string board = MakeTempFolder("tryout-rate");
  PtyProcess host = StartHost(board, {"--once", "--rate", "2400"});
  int port = ListeningPort(host);
  ASSERT_GT(port, 0) << host.output;
  int caller = ConnectTo(port);
  ASSERT_GE(caller, 0);
  EXPECT_NE(ReadSocket(caller, host, "ADD A LiNER", kTimeoutMs).bytes.find("ADD A LiNER"),
            std::string::npos) << host.output;
  close(caller);
  EXPECT_EQ(WaitForExit(host, kTimeoutMs), 0);
  StopPty(host);
  EXPECT_EQ(ReadFileBytes(board + "/DOOR32.SYS").substr(0, 12), "2\r\n3\r\n2400\r\n");
  EXPECT_EQ(ReadFileBytes(board + "/ra/EXITINFO.BBS").substr(0, 2), std::string("\x60\x09", 2));
}

TEST(TryoutCall, CtrlCWhileWaitingStopsTheHost) {
  PtyProcess host = StartHost(MakeTempFolder("tryout-stop"), {});
  ASSERT_GT(ListeningPort(host), 0) << host.output;
  TypeKeys(host, "\x03");
  EXPECT_EQ(WaitForExit(host, kTimeoutMs), 0);
  EXPECT_NE(host.output.find("veltrin-tryout: stopped"), std::string::npos) << host.output;
  StopPty(host);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  int code;
  const char* says;
};

TEST(TryoutCall, RefusesToStartWithAReason) {
  int taken = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(taken, 1), 0);
  socklen_t length = sizeof addr;
  getsockname(taken, reinterpret_cast<sockaddr*>(&addr), &length);
  const std::string busyPort = std::to_string(ntohs(addr.sin_port));

  const RefusalCase cases[] = {
      {"bad port", {"--port", "telnet"}, 2, "--port needs a number from 0 to 65535"},
      {"name for an address",
       {"--listen", "my-host"},
       1,
       "\"my-host\" is not a numeric IPv4 or IPv6 address"},
      {"port in use", {"--port", busyPort}, 1, "Address already in use"},
      {"no such door", {"--door", "/nonexistent/veltrin"}, 1, "cannot find the veltrin door"},
      {"a folder for the door", {"--door", "/tmp"}, 1, "cannot find the veltrin door"},
      {"board out of reach", {"--board", "/nonexistent/a/b"}, 1, "cannot create the folder"},
  };
  for (const RefusalCase& c : cases) {
    DoorLaunch launch;
    launch.program = VELTRIN_TRYOUT_PATH;
    launch.args = {"--port", "0", "--board", MakeTempFolder("tryout-refuse")};
    launch.args.insert(launch.args.end(), c.args.begin(), c.args.end());
    launch.line = TestLine::None;
    launch.keyboard = false;
    DoorProcess host = LaunchDoor(launch);
    EXPECT_EQ(WaitForExit(host, kTimeoutMs), c.code) << c.name;
    EXPECT_NE(host.errorsSeen.find(c.says), std::string::npos) << c.name << ": " << host.errorsSeen;
    EXPECT_EQ(host.consoleSeen.find("listening"), std::string::npos) << c.name;
    Dispose(host);
  }
  close(taken);
}

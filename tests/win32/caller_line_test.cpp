// The caller's line on Windows: a TCP socket read through its event (telnet
// decoded, carrier lost on the peer's close), and a pipe read through the
// reader thread, both waited for without spinning.
#include "system/caller_line.h"

#include <gtest/gtest.h>

#include <string>

#include "system/input_wait.h"
#include "system/standard_streams.h"
#include "system/windows/handles.h"
#include "tests/win32/socket_pair.h"

namespace {

constexpr int kWaitMs = 5000;

// Takes whatever the line has, waiting for it as the door does.
std::string ReadAvailable(CallerLine& line, std::size_t count) {
  std::string got;
  while (got.size() < count && LineCarrierPresent(line)) {
    if (!LineByteWaiting(line)) {
      if (WaitForInput(&line, nullptr, kWaitMs) == WaitEnd::kDeadline) break;
      continue;
    }
    got += static_cast<char>(LineReadByte(line));
  }
  return got;
}

TEST(WindowsCallerLine, TcpSocketIsTelnetBothWays) {
  SocketPair pair;
  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, static_cast<int>(pair.door)));
  EXPECT_EQ(line.kind, LineKind::TcpSocket);
  EXPECT_TRUE(line.telnet);
  // A command swallowed, IAC IAC as one 255, CR LF as one CR.
  pair.Send(std::string("a\xff\xfb\x01" "b\xff\xff\r\nc", 10));
  EXPECT_EQ(ReadAvailable(line, 5), "ab\xff\rc");
  LineWrite(line, "x\xffy");
  EXPECT_EQ(pair.Receive(4), "x\xff\xffy");
}

// Keys that arrive while the door holds some wait in the socket until the
// door writes, as on every system; each look that brought bytes is a batch.
TEST(WindowsCallerLine, HeldKeysAreAddedToOnlyAfterTheDoorWrites) {
  SocketPair pair;
  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, static_cast<int>(pair.door)));
  pair.Send("ab");
  for (int tries = 0; tries < 50 && HeldCount(line.pending) < 2; ++tries) {
    if (!LineByteWaiting(line)) WaitForInput(&line, nullptr, 100);
  }
  ASSERT_EQ(Unread(line.pending), "ab");
  pair.Send("cd");
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(pair.door, &readable);
  timeval limit{5, 0};
  ASSERT_EQ(select(0, &readable, nullptr, nullptr, &limit), 1);
  EXPECT_TRUE(LineCarrierPresent(line));
  EXPECT_EQ(Unread(line.pending), "ab");
  LineWrite(line, "x");
  EXPECT_EQ(pair.Receive(1), "x");
  EXPECT_TRUE(LineByteWaiting(line));
  EXPECT_EQ(Unread(line.pending), "abcd");
  EXPECT_EQ(line.batches, 2u);
}

TEST(WindowsCallerLine, PeerClosingTheSocketIsCarrierLoss) {
  SocketPair pair;
  CallerLine line;
  ASSERT_TRUE(OpenCallerLine(line, static_cast<int>(pair.door)));
  pair.Send("k");
  EXPECT_EQ(ReadAvailable(line, 1), "k");
  EXPECT_EQ(WaitForInput(&line, nullptr, 50), WaitEnd::kDeadline);
  pair.HangUp();
  // The close wakes the wait; then the carrier is gone.
  EXPECT_EQ(WaitForInput(&line, nullptr, kWaitMs), WaitEnd::kInput);
  line.quiet = false;
  EXPECT_FALSE(LineCarrierPresent(line));
  EXPECT_EQ(LineReadByte(line), 0);
}

// Port 0 with standard input a pipe, as a host that runs the door on pipes
// leaves it: the reader thread takes the bytes, the pipe's end is a hang-up.
TEST(WindowsCallerLine, PipeOnStandardInputIsReadUntilItsEnd) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  EXPECT_TRUE(DescriptorAllows(FdOf(readEnd), true, false));
  EXPECT_FALSE(DescriptorAllows(FdOf(readEnd), false, true));
  EXPECT_FALSE(DescriptorAllows(FdOf(writeEnd), true, false));
  HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  HANDLE savedInput = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE savedOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, readEnd);
  SetStdHandle(STD_OUTPUT_HANDLE, nul);

  CallerLine line;
  bool opened = OpenCallerLine(line, 0);
  DWORD written = 0;
  WriteFile(writeEnd, "abc", 3, &written, nullptr);
  CloseHandle(writeEnd);
  // Everything sent before the end arrives; then the carrier is gone.
  for (int tries = 0; opened && HeldCount(line.pending) < 3 && !line.hungUp && tries < 100; ++tries) {
    if (!LineByteWaiting(line)) WaitForInput(&line, nullptr, kWaitMs);
  }
  std::string got(Unread(line.pending));
  DropHeld(line.pending);  // read, as the door reads them
  // The end comes once the reader has seen it: the wait wakes for it.
  bool carrier = LineCarrierPresent(line);
  for (int tries = 0; opened && carrier && tries < 100; ++tries) {
    WaitForInput(&line, nullptr, kWaitMs);
    carrier = LineCarrierPresent(line);
  }

  SetStdHandle(STD_INPUT_HANDLE, savedInput);
  SetStdHandle(STD_OUTPUT_HANDLE, savedOutput);
  CloseHandle(nul);
  ASSERT_TRUE(opened);
  EXPECT_EQ(line.kind, LineKind::Pipe);
  EXPECT_FALSE(line.telnet);
  EXPECT_EQ(got, "abc");
  EXPECT_FALSE(carrier);
}

// What a handle is decides whether a call can be on it: a listening or a
// datagram socket, a file or a closed handle is refused before anything is
// sent.
TEST(WindowsCallerLine, HandlesAreToldApartByKind) {
  SocketPair pair;
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener, 1);
  SOCKET datagram = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  CreatePipe(&readEnd, &writeEnd, nullptr, 0);
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  char name[MAX_PATH];
  GetTempFileNameA(folder, "vlt", 0, name);
  HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  struct Case {
    const char* what;
    int fd;
    DescriptorKind kind;
  };
  const Case cases[] = {
      {"connected TCP socket", static_cast<int>(pair.door), DescriptorKind::TcpSocket},
      {"listening socket", static_cast<int>(listener), DescriptorKind::ListeningSocket},
      {"datagram socket", static_cast<int>(datagram), DescriptorKind::OtherSocket},
      {"pipe's read end", FdOf(readEnd), DescriptorKind::NotReadWrite},
      {"file", FdOf(file), DescriptorKind::RegularFile},
      {"no handle", 4242, DescriptorKind::NotOpen},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeDescriptor(c.fd), c.kind) << c.what;
    CallerLine line;
    EXPECT_EQ(OpenCallerLine(line, c.fd), CanCarryCall(c.kind)) << c.what;
  }
  CloseHandle(file);
  CloseHandle(readEnd);
  CloseHandle(writeEnd);
  closesocket(listener);
  closesocket(datagram);
}

}  // namespace

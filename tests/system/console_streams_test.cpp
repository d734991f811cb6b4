// What a standard stream is to the door's console, for each kind a host or a
// service manager may give: pipe, null device, file, socket, a closed stream,
// and a pseudo-terminal with the door in its foreground or in the background.
#include "system/console_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

TEST(ConsoleStreams, EachKindOfStreamIsToldApart) {
  int pipeFds[2];
  int sockets[2];
  ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(DescribeConsoleStream(pipeFds[1]), ConsoleStream::kPipe);
  EXPECT_EQ(DescribeConsoleStream(sockets[0]), ConsoleStream::kElsewhere);
  EXPECT_EQ(DescribeConsoleStream(null), ConsoleStream::kNull);
  EXPECT_EQ(DescribeConsoleStream(fileno(file)), ConsoleStream::kElsewhere);
  EXPECT_EQ(DescribeConsoleStream(-1), ConsoleStream::kNull);
  fclose(file);
  for (int fd : {pipeFds[0], pipeFds[1], sockets[0], sockets[1], null}) close(fd);
}

// In a child on a pty of its own: the terminal is its own while its group is
// in the foreground, another's once the foreground goes to another group.
TEST(ConsoleStreams, TerminalIsOwnOnlyWhileItsGroupIsInTheForeground) {
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit code: 10 when the terminal was not its own, 1 when it still was
    // after the foreground moved, 20 when the move failed.
    int code = DescribeConsoleStream(0) == ConsoleStream::kOwnTerminal ? 0 : 10;
    pid_t other = fork();
    if (other == 0) {
      setpgid(0, 0);
      pause();
      _exit(0);
    }
    setpgid(other, other);
    signal(SIGTTOU, SIG_IGN);
    if (tcsetpgrp(0, other) != 0) _exit(20);
    if (DescribeConsoleStream(0) != ConsoleStream::kOtherTerminal) code += 1;
    kill(other, SIGKILL);
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);  // it writes nothing to the pty
  close(master);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

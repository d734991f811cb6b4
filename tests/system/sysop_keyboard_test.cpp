// The sysop's keyboard: bytes as they are from a pipe, PC keys from a raw
// terminal, no spinning once the input has ended, and Ctrl-C ending the
// program the moment it is read.
#include "system/sysop_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>

#include "system/input_wait.h"
#include "system/program_exit.h"
#include "system/sysop_message.h"
#include "tests/portable/split_feed.h"
#include "test_support.h"

namespace {

std::string ReadKeys(SysopKeyboard& keyboard, std::size_t count) {
  std::string keys;
  while (keys.size() < count && !keyboard.ended) keys.push_back(KeyboardReadByte(keyboard));
  return keys;
}

TEST(SysopKeyboard, PipeBytesComeAsTheyAre) {
  Pipe p;
  SysopKeyboard keyboard;
  OpenSysopKeyboard(keyboard, p.read, TypedText::kAsTyped);
  EXPECT_FALSE(keyboard.isTerminal);
  EXPECT_FALSE(KeyboardByteWaiting(keyboard));
  WriteString(p.write, "\x1b[A\x7f\r");
  EXPECT_EQ(Visible(ReadKeys(keyboard, 5)), Visible("\x1b[A\x7f\r"));
  EXPECT_FALSE(keyboard.ended);
}

TEST(SysopKeyboard, EndOfPipeEndsInputAndWaitsDoNotSpin) {
  Pipe p;
  SysopKeyboard keyboard;
  OpenSysopKeyboard(keyboard, p.read, TypedText::kAsTyped);
  WriteString(p.write, "q");
  p.CloseWrite();
  EXPECT_EQ(KeyboardReadByte(keyboard), 'q');
  EXPECT_FALSE(KeyboardByteWaiting(keyboard));
  EXPECT_TRUE(keyboard.ended);
  EXPECT_EQ(KeyboardReadByte(keyboard), 0);  // at once, never blocking

  double wall = WallSeconds();
  double cpu = CpuSeconds();
  while (WallSeconds() - wall < 1.0) {
    WaitForInput(nullptr, &keyboard, 200);
    EXPECT_FALSE(KeyboardByteWaiting(keyboard));
  }
  EXPECT_LT(CpuSeconds() - cpu, 0.2 * (WallSeconds() - wall));
}

// A host may leave standard input closed or open the wrong way round: such a
// keyboard has ended before it began, and a read never waits on it.
TEST(SysopKeyboard, ADescriptorThatCannotBeReadIsAnEndedKeyboard) {
  Pipe p;
  int closed = dup(p.read);
  ASSERT_GE(closed, 0);
  close(closed);
  const struct {
    const char* name;
    int fd;
    bool ended;
  } kCases[] = {
      {"closed", closed, true},
      {"negative", -1, true},
      {"write end of a pipe", p.write, true},
      {"read end of a pipe", p.read, false},
  };
  for (const auto& c : kCases) {
    SysopKeyboard keyboard;
    OpenSysopKeyboard(keyboard, c.fd, TypedText::kCp437);
    EXPECT_EQ(keyboard.ended, c.ended) << c.name;
    EXPECT_FALSE(keyboard.isTerminal) << c.name;
    if (c.ended) {
      EXPECT_EQ(KeyboardReadByte(keyboard), 0) << c.name;
    }
  }
}

// The keyboard on a pty slave, the test typing on the master.
struct TerminalKeyboard {
  int master = -1;
  int slave = -1;
  TerminalKeyboard() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  }
  ~TerminalKeyboard() {
    RestoreTerminal();
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
};

TEST(SysopKeyboard, TerminalGoesRawAndIsPutBack) {
  TerminalKeyboard t;
  ASSERT_GE(t.slave, 0);
  SysopKeyboard keyboard;
  OpenSysopKeyboard(keyboard, t.slave, TypedText::kAsTyped);
  EXPECT_TRUE(keyboard.isTerminal);
  termios now{};
  ASSERT_EQ(tcgetattr(t.slave, &now), 0);
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(now.c_iflag & (IXON | ICRNL), 0u);
  EXPECT_EQ(now.c_oflag & OPOST, 0u);
  RestoreTerminal();
  RestoreTerminal();  // a second time changes nothing
  ASSERT_EQ(tcgetattr(t.slave, &now), 0);
  EXPECT_NE(now.c_lflag & ICANON, 0u);
  EXPECT_NE(now.c_lflag & ECHO, 0u);
}

// A signal the program does not handle itself still ends it as that signal
// does (core dump and all), but only after the terminal is put back.
TEST(SysopKeyboard, EveryTerminatingSignalPutsTheTerminalBack) {
  for (int signal : {SIGQUIT, SIGABRT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU}) {
    TerminalKeyboard t;
    ASSERT_GE(t.slave, 0);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      InstallSignalHandlers();
      SysopKeyboard keyboard;
      OpenSysopKeyboard(keyboard, t.slave, TypedText::kAsTyped);
      raise(signal);
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
    termios now{};
    ASSERT_EQ(tcgetattr(t.slave, &now), 0);
    EXPECT_NE(now.c_lflag & ICANON, 0u) << strsignal(signal);
    EXPECT_NE(now.c_lflag & ECHO, 0u) << strsignal(signal);
  }
}

TEST(SysopKeyboard, TerminalKeysArriveAsPcKeys) {
  TerminalKeyboard t;
  ASSERT_GE(t.slave, 0);
  SysopKeyboard keyboard;
  OpenSysopKeyboard(keyboard, t.slave, TypedText::kAsTyped);
  WriteString(t.master, "\x1b[A\x7f\x1b[3~\r");
  EXPECT_EQ(Visible(ReadKeys(keyboard, 6)), Visible(std::string("\0\x48\b\0\x53\r", 6)));
}

// Sets LC_ALL for one test and puts the old value back.
struct LocaleForTest {
  std::string old;
  bool had = false;
  explicit LocaleForTest(const char* value) {
    const char* now = getenv("LC_ALL");
    had = now != nullptr;
    if (had) old = now;
    setenv("LC_ALL", value, 1);
  }
  ~LocaleForTest() {
    if (had) {
      setenv("LC_ALL", old.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
};

std::string TypeOnTerminal(const char* locale, TypedText typed, std::string_view keys,
                           std::size_t count) {
  LocaleForTest setting(locale);
  TerminalKeyboard t;
  if (t.slave < 0) return "no pty";
  SysopKeyboard keyboard;
  OpenSysopKeyboard(keyboard, t.slave, typed);
  WriteString(t.master, keys);
  return Visible(ReadKeys(keyboard, count));
}

TEST(SysopKeyboard, UnicodeTerminalTextBecomesCp437OnlyWhereAsked) {
  // é ■ Enter typed on the terminal
  const std::string_view typed = "\xc3\xa9\xe2\x96\xa0\r";
  EXPECT_EQ(TypeOnTerminal("C.UTF-8", TypedText::kCp437, typed, 3), Visible("\x82\xfe\r"));
  EXPECT_EQ(TypeOnTerminal("C.UTF-8", TypedText::kAsTyped, typed, 6), Visible(typed));
  EXPECT_EQ(TypeOnTerminal("C", TypedText::kCp437, typed, 6), Visible(typed));
}

TEST(SysopKeyboard, LoneEscapeBecomesEscapeAfterItsDeadline) {
  TerminalKeyboard t;
  ASSERT_GE(t.slave, 0);
  SysopKeyboard keyboard;
  OpenSysopKeyboard(keyboard, t.slave, TypedText::kAsTyped);
  WriteString(t.master, "\x1b");
  for (int i = 0; i < 50 && !PcKeyPending(keyboard.decoder); ++i) {
    WaitForInput(nullptr, &keyboard, 100);
    KeyboardByteWaiting(keyboard);
  }
  ASSERT_TRUE(PcKeyPending(keyboard.decoder));
  EXPECT_GE(KeyboardDeadlineMs(keyboard), 0);
  EXPECT_EQ(KeyboardReadByte(keyboard), 27);  // the wait ends on the deadline by itself
  EXPECT_EQ(KeyboardDeadlineMs(keyboard), -1);
  EXPECT_FALSE(KeyboardByteWaiting(keyboard));
}

// What a child that reads Ctrl-C from `keyboardFd` left behind.
struct CtrlCOutcome {
  int exitCode = -1;
  std::string messages;
};

CtrlCOutcome ReadCtrlCInChild(bool viaTerminal, const std::string& typed) {
  Pipe messages;
  TerminalKeyboard t;
  Pipe keys;
  pid_t child = fork();
  if (child == 0) {
    SetSysopMessageTarget(messages.write, false);
    SysopKeyboard keyboard;
    OpenSysopKeyboard(keyboard, viaTerminal ? t.slave : keys.read, TypedText::kAsTyped);
    WriteString(viaTerminal ? t.master : keys.write, typed);
    for (int i = 0; i < 100; ++i) KeyboardReadByte(keyboard);
    _exit(0);
  }
  CtrlCOutcome outcome;
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  outcome.messages = messages.Drain();
  return outcome;
}

// Right after an Escape too: on a terminal the Ctrl-C is looked for before
// the bytes are decoded, where it could have become part of an Alt chord.
TEST(SysopKeyboard, CtrlCEndsWithCaretCAndCode255) {
  for (bool viaTerminal : {false, true}) {
    for (const std::string typed : {"ab\x03" "cd", "ab\x1b\x03" "cd"}) {
      CtrlCOutcome outcome = ReadCtrlCInChild(viaTerminal, typed);
      EXPECT_EQ(outcome.exitCode, 255) << viaTerminal << " " << Visible(typed);
      EXPECT_EQ(Visible(outcome.messages), Visible("^C\r\n")) << viaTerminal;
    }
  }
}

}  // namespace

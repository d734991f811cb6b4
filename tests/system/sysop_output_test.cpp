// The sysop's screen and messages: the bytes that reach the descriptor, raw or
// as UTF-8, and the size a descriptor that is no terminal counts as.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "system/sysop_console.h"
#include "system/sysop_message.h"
#include "system/terminal_traits.h"
#include "tests/portable/split_feed.h"
#include "test_support.h"

namespace {

TEST(SysopConsole, PipeGetsRawBytesAndNeverUnicode) {
  Pipe out;
  SysopConsole console;
  OpenSysopConsole(console, out.write);
  EXPECT_FALSE(console.toUnicode);
  ConsoleWrite(console, "\xFE \x1b[1;31;40mX");
  EXPECT_EQ(Visible(out.Drain()), Visible("\xFE \x1b[1;31;40mX"));
}

TEST(SysopConsole, UnicodeConsoleGetsUtf8) {
  Pipe out;
  SysopConsole console{out.write, true};
  ConsoleWrite(console, "\xB0\xFE\r\n");
  EXPECT_EQ(out.Drain(), "░■\r\n");
}

TEST(SysopMessage, OneLineWithCrLfToTheChosenTarget) {
  Pipe raw;
  SetSysopMessageTarget(raw.write, false);
  SysopLine("\xFE Error during fossil installation\x07");
  EXPECT_EQ(SysopMessageFd(), raw.write);
  EXPECT_EQ(Visible(raw.Drain()), Visible("\xFE Error during fossil installation\x07\r\n"));

  Pipe unicode;
  SetSysopMessageTarget(unicode.write, true);
  SysopLine("\xFE hi");
  EXPECT_EQ(unicode.Drain(), "■ hi\r\n");
  SetSysopMessageTarget(STDOUT_FILENO, false);
}

TEST(TerminalSize, NoTerminalCountsAs80By25) {
  Pipe out;
  const TerminalSize size = QueryTerminalSize(out.write);
  EXPECT_EQ(size.cols, 80);
  EXPECT_EQ(size.rows, 25);
}

}  // namespace

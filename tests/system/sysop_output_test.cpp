// The sysop's screen and messages: the bytes that reach the descriptor, raw or
// as UTF-8, and how the locale's variables decide between the two.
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

struct LocaleCase {
  const char* lcAll;
  const char* lcCtype;
  const char* lang;
  bool utf8;
};

const LocaleCase kLocales[] = {
    {nullptr, nullptr, "en_US.UTF-8", true},
    {nullptr, nullptr, "C.utf8", true},
    {nullptr, nullptr, "de_DE.Utf-8@euro", true},
    {nullptr, nullptr, "C", false},
    {nullptr, nullptr, nullptr, false},
    {"C", nullptr, "en_US.UTF-8", false},      // LC_ALL wins
    {"", "en_US.UTF-8", "C", true},            // an empty one does not count
    {nullptr, "POSIX", "en_US.UTF-8", false},  // LC_CTYPE before LANG
    {nullptr, nullptr, "en_US.ISO-8859-1", false},
};

TEST(CharsetIsUtf8, FirstSetVariableDecides) {
  for (const LocaleCase& c : kLocales) {
    EXPECT_EQ(CharsetIsUtf8(c.lcAll, c.lcCtype, c.lang), c.utf8)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace

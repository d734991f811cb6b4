// The caller's terminal type read from what a telnet client sends, and the
// character set each kind of terminal gets.
#include "tryout/terminal_type.h"

#include <gtest/gtest.h>

namespace {

struct AnswerCase {
  const char* name;
  std::string fromClient;
  bool willTell;
  bool refused;
  std::optional<std::string> terminal;
};

}  // namespace

TEST(TerminalType, AnswerIsReadAmongTheClientsOtherReplies) {
  using namespace std::string_literals;
  const std::string otherReplies = "\xFF\xFD\x01\xFF\xFD\x03\xFF\xFB\x03\xFF\xFC\x22";
  const AnswerCase cases[] = {
      {"nothing yet", "", false, false, std::nullopt},
      {"will tell", otherReplies + "\xFF\xFB\x18", true, false, std::nullopt},
      {"refuses", otherReplies + "\xFF\xFC\x18", false, true, std::nullopt},
      {"tells", otherReplies + "\xFF\xFB\x18\xFF\xFA\x18\x00XTERM\xFF\xF0"s, true, false, "XTERM"},
      {"answer not complete", "\xFF\xFB\x18\xFF\xFA\x18\x00xte"s, true, false, std::nullopt},
      {"another option's subnegotiation", "\xFF\xFA\x1F\x00\x50\x00\x18\xFF\xF0"s, false, false,
       std::nullopt},
      {"keys typed before it", "ab\xFF\xFF\r\0\xFF\xFA\x18\x00"
                               "ansi\xFF\xF0"s,
       false, false, "ansi"},
      {"a WILL of another option is not a yes", "\xFF\xFB\x1F", false, false, std::nullopt},
  };
  for (const AnswerCase& c : cases) {
    TerminalTypeAnswer answer = ReadTerminalTypeAnswer(c.fromClient);
    EXPECT_EQ(answer.willTell, c.willTell) << c.name;
    EXPECT_EQ(answer.refused, c.refused) << c.name;
    EXPECT_EQ(answer.name, c.terminal) << c.name;
  }
}

TEST(TerminalType, DesktopTerminalsGetUtf8AndBbsTerminalsCp437) {
  for (const char* name : {"xterm", "XTERM-256COLOR", "screen", "screen.xterm-256color", "tmux-256color",
                           "linux", "vt100", "VT220", "rxvt-unicode", "putty"})
    EXPECT_EQ(CharsetForTerminal(std::string(name)), CallerCharset::kUtf8) << name;
  for (const char* name : {"ansi", "ANSI", "ansi-bbs", "syncterm", "pcansi", "cterm", "dumb", ""})
    EXPECT_EQ(CharsetForTerminal(std::string(name)), CallerCharset::kCp437) << name;
  EXPECT_EQ(CharsetForTerminal(std::nullopt), CallerCharset::kCp437);
}

TEST(TerminalType, ConsoleShowsOnlyPrintableCharactersOfTheName) {
  EXPECT_EQ(ShownTerminalName("XTERM-256COLOR"), "XTERM-256COLOR");
  EXPECT_EQ(ShownTerminalName("x\x1b]0;owned\x07term \r\n"), "x]0;ownedterm");
  EXPECT_EQ(ShownTerminalName(std::string(300, 'a')), std::string(40, 'a'));
}

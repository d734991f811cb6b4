// Log lines from their parts: a line held before the writer's name is known
// gets it in the one place a line has for it, and a sysop message is logged
// as its words alone.
#include "portable/event_line.h"

#include <gtest/gtest.h>

namespace {

TEST(EventLine, HeldLineGetsItsSourceAfterTheTime) {
  const std::string held = EventLine("2026-12-23T23:45:12Z", "start", " port=\"5\"");
  EXPECT_EQ(held, "2026-12-23T23:45:12Z start port=\"5\"\n");
  EXPECT_EQ(WithEventSource(held, "node=1 pid=4242"),
            "2026-12-23T23:45:12Z node=1 pid=4242 start port=\"5\"\n");
}

struct MessageCase {
  const char* sent;
  const char* logged;
};

TEST(SysopMessageLogText, KeepsTheWordsAlone) {
  const MessageCase cases[] = {
      {"\xFE Error during fossil installation\x07", "Error during fossil installation"},
      {"\x1b[2J\xFE Lock not released  \x07", "Lock not released"},
      {"  tried /bbs/data", "  tried /bbs/data"},  // a detail line keeps its indent
      {"\xFE caf\x82 \"x\"\x01", "caf\xC3\xA9 \\\"x\\\"\\x01"},
      {"\x1b[1;31", ""},  // a sequence cut short takes the rest with it
  };
  for (const MessageCase& c : cases) EXPECT_EQ(SysopMessageLogText(c.sent), c.logged) << c.sent;
}

}  // namespace

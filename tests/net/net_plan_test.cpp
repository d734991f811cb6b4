// vltnet's plans without files: how another board's liner shows on this wall
// (colours, length, the tag after the name), and which removals an export
// turns into withdrawals.
#include <gtest/gtest.h>

#include "common/liner_config.h"
#include "history/liner_history.h"
#include "vltnet/net_export.h"
#include "vltnet/net_import.h"

namespace {

constexpr std::time_t kSaved = 1766619931;  // 2025-12-24T23:45:31Z
const std::string kNext = "\xAF";
const std::string kBack = "\xAE";

LinerConfig Layout(int startColor, int maxLiner, int maxName) {
  LinerConfig layout = ParseConfig(DefaultConfig());
  layout.startColor = static_cast<uint8_t>(startColor);
  layout.maxLinerLength = static_cast<uint8_t>(maxLiner);
  layout.maxNameLength = static_cast<uint8_t>(maxName);
  return layout;
}

NetConfig Net(const std::string& extra = "") {
  return *ParseNetConfig("address = 99:1/101\narea = VLTWALL\ntag = AAA\n" + extra).config;
}

}  // namespace

TEST(ShownLiner, KeepsTheSendersColoursTheWallsLengthAndTheTag) {
  struct Case {
    const char* name;
    int senderColour;
    std::string text;
    LinerConfig layout;
    std::string author;
    std::string tag;
    std::string shownText;
    std::string shownAuthor;
  };
  const std::string max255(255, 'x');
  const Case cases[] = {
      {"same first colour", 12, "hi", Layout(12, 56, 20), "Jane", "AAA", "hi", "Jane@AAA"},
      {"three up", 12, "hi", Layout(9, 56, 20), "Jane", "AAA", kNext + kNext + kNext + "hi", "Jane@AAA"},
      {"two down", 12, "hi", Layout(14, 56, 20), "Jane", "AAA", kBack + kBack + "hi", "Jane@AAA"},
      {"round past 15", 2, "hi", Layout(14, 56, 20), "Jane", "AAA", kNext + kNext + kNext + "hi", "Jane@AAA"},
      {"sender's colour unknown", 0, "hi", Layout(9, 56, 20), "Jane", "AAA", "hi", "Jane@AAA"},
      {"visible characters cut, codes kept", 12, "ab" + kNext + "cde", Layout(12, 3, 20), "Jane", "AAA",
       "ab" + kNext + "c", "Jane@AAA"},
      {"no room for the codes", 13, max255, Layout(12, 255, 20), "Jane", "AAA", max255, "Jane@AAA"},
      {"the name cut, never the tag", 12, "hi", Layout(12, 56, 10), "Jonathan Doe", "AAAA",
       "hi", "Jonat@AAAA"},
      {"a tag longer than a name", 12, "hi", Layout(12, 56, 4), "Jane", "LONGTAG", "hi", "@LONGTAG"},
  };
  for (const Case& c : cases) {
    NetLiner liner;
    liner.startColour = c.senderColour;
    liner.text = c.text;
    liner.author = c.author;
    liner.tag = c.tag;
    LinerSlot slot = ShownLiner(liner, c.layout);
    EXPECT_EQ(slot.text.text, c.shownText) << c.name;
    EXPECT_EQ(slot.author.text, c.shownAuthor) << c.name;
  }
}

TEST(ExportPlan, RemovalsBecomeWithdrawalsOfThisBoardsLinersOnly) {
  std::string history =
      HistoryLine(kSaved, "1", "Jane", "handle", "A name longer than twenty", "mine") +
      ImportedHistoryLine(kSaved + 1, "1", "handle", "Bob@BBB", "theirs", "99:1/102", "99:1/102 0000beef") +
      TakenOffHistoryLine(kSaved + 2, "removed", "A name longer than t", "mine", "") +
      TakenOffHistoryLine(kSaved + 3, "removed", "Bob@BBB", "theirs", "") +
      TakenOffHistoryLine(kSaved + 4, "removed", "Nobody", "never saved", "") +
      "2025-12-24T23:45:40Z node=\"1\" caller=\"x\" text=\"half a li";  // being written
  LinerConfig layout = Layout(12, 56, 20);
  ExportPlan plan = PlanExport(history, 0, Net(), layout);
  ASSERT_EQ(plan.liners.size(), 1u);
  EXPECT_EQ(plan.liners[0].text, "mine");
  EXPECT_EQ(plan.liners[0].startColour, 12);
  EXPECT_EQ(plan.liners[0].tag, "AAA");
  ASSERT_EQ(plan.withdrawals.size(), 1u);
  EXPECT_EQ(plan.withdrawals[0].target, plan.liners[0].msgid);
  EXPECT_EQ(plan.withdrawals[0].time, kSaved + 2);
  ASSERT_EQ(plan.notes.size(), 2u);
  EXPECT_EQ(plan.notes[0], "the removed liner 99:1/102 0000beef is another board's: hidden here only");
  EXPECT_EQ(plan.notes[1], "a removed liner (Nobody) is not in the history; nothing is withdrawn");
  EXPECT_EQ(plan.newOffset, history.rfind('\n') + 1);  // the line being written waits

  ExportPlan moderator = PlanExport(history, 0, Net("moderators = 99:1/101\n"), layout);
  ASSERT_EQ(moderator.withdrawals.size(), 2u);
  EXPECT_EQ(moderator.withdrawals[1].target, "99:1/102 0000beef");

  ExportPlan later = PlanExport(history, plan.newOffset, Net(), layout);
  EXPECT_TRUE(later.liners.empty() && later.withdrawals.empty());
  ExportPlan shorter = PlanExport(history, history.size() + 10, Net(), layout);
  EXPECT_EQ(shorter.liners.size(), 1u);  // a history replaced is read again from its start
  EXPECT_NE(shorter.notes[0].find("shorter than what was exported before"), std::string::npos);
}

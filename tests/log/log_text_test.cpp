// Log and history text: what escaping does to bytes that could fake a line or
// a field, that a line split back gives the fields that were written, and the
// history file as the tools read it.
#include "portable/log_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "history/history_file.h"
#include "history/liner_history.h"
#include "system/shared_files.h"
#include "tests/support/board_files.h"

TEST(LogText, EscapesEveryByteThatCouldBreakALine) {
  struct Case {
    std::string cp437;
    std::string logged;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"two\r\nlines", "two\\x0D\\x0Alines"},
      {"\x1B[2Jfake", "\\x1B[2Jfake"},
      {"say \"hi\" \\o/", "say \\\"hi\\\" \\\\o/"},
      {"tab\there\x7F", "tab\\x09here\\x7F"},
      {"\xFE caf\x82 \xDB\xB0", "\xE2\x96\xA0 caf\xC3\xA9 \xE2\x96\x88\xE2\x96\x91"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogTextFromCp437(c.cp437), c.logged) << c.cp437;
}

TEST(LogText, NativeTextKeepsValidUtf8AndEscapesTheRest) {
  EXPECT_EQ(LogTextFromNative("/bbs/n\xC3\xB6""de1/DOOR32.SYS"), "/bbs/n\xC3\xB6""de1/DOOR32.SYS");
  EXPECT_EQ(LogTextFromNative("bad\xFF\xC3"), "bad\\xFF\\xC3");
  EXPECT_EQ(LogTextFromNative("\xED\xA0\x80"), "\\xED\\xA0\\x80");  // a surrogate
  EXPECT_EQ(LogTextFromNative("a\nb"), "a\\x0Ab");
}

TEST(LogText, TimeIsUtcInOneFixedShape) {
  EXPECT_EQ(UtcTimeText(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(UtcTimeText(1798069512), "2026-12-23T23:45:12Z");
  EXPECT_EQ(UtcTimeText(951782400), "2000-02-29T00:00:00Z");
}

TEST(LogText, SplitGivesBackWhatWasWrittenEscaped) {
  std::string line = UtcTimeText(0) + " node=3" + LogField("name", LogTextFromCp437("a \"b\" c=d")) +
                     LogField("empty", "") + "\n";
  std::optional<LogLineFields> split = SplitLogLine(line);
  ASSERT_TRUE(split);
  EXPECT_EQ(split->time, "1970-01-01T00:00:00Z");
  EXPECT_EQ(FieldValue(*split, "node"), "3");
  EXPECT_EQ(FieldValue(*split, "name"), "a \\\"b\\\" c=d");
  EXPECT_EQ(FieldValue(*split, "empty"), "");
  EXPECT_EQ(FieldValue(*split, "missing"), "");
}

TEST(LogText, LinesOfTheWrongShapeAreRefused) {
  for (std::string_view bad : {"", " x=1", "t word", "t k=\"open", "t k=\"a\"b", "t =v",
                               "t k=\"a\\\""}) {
    EXPECT_FALSE(SplitLogLine(bad)) << bad;
  }
}

TEST(LinerHistory, ALineReadsBackWithTheRealCallerAndColourCodes) {
  std::string line = HistoryLine(1798069512, "2", "JaneDoe", "anonymous", "!! Lamer !!",
                                 "hi \xAF" "all\r\nfake");
  EXPECT_EQ(line.find('\r'), std::string::npos);
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  std::optional<HistoryEntry> entry = ParseHistoryLine(line);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->time, "2026-12-23T23:45:12Z");
  EXPECT_EQ(entry->node, "2");
  EXPECT_EQ(entry->caller, "JaneDoe");
  EXPECT_EQ(entry->signedAs, "anonymous");
  EXPECT_EQ(entry->author, "!! Lamer !!");
  EXPECT_EQ(entry->text, "hi \xC2\xBB" "all\\x0D\\x0Afake");
  EXPECT_FALSE(ParseHistoryLine("2026-12-23T23:45:12Z node=\"1\" caller=\"x\""));  // no text
}

// A history cut anywhere (a full disk, a copy stopped half-way) still reads
// every whole line, the same as before the cut, and nothing of the cut one
// unless it lost only its line end.
TEST(LinerHistory, ACutFileReadsEveryWholeLine) {
  std::string text = HistoryLine(1798069512, "1", "JaneDoe", "handle", "JaneDoe", "morning \xAF" "all") +
                     HistoryLine(1798069812, "2", "BobH", "anonymous", "!! Lamer !!", "say \"hi\"") +
                     HistoryLine(1798070000, "", "Cy", "name", "Cy Young", "x");
  HistoryRead whole = ReadHistoryText(text);
  ASSERT_EQ(whole.entries.size(), 3u);
  ASSERT_EQ(whole.unreadable, 0u);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    std::string_view part = std::string_view(text).substr(0, cut);
    HistoryRead read = ReadHistoryText(part);
    std::size_t lines = static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
    bool lostOnlyItsEnd = cut < text.size() && text[cut] == '\n';
    ASSERT_EQ(read.entries.size(), lines + (lostOnlyItsEnd ? 1 : 0)) << cut;
    ASSERT_LE(read.unreadable, 1u) << cut;
    for (std::size_t i = 0; i < read.entries.size(); ++i)
      EXPECT_EQ(read.entries[i].text, whole.entries[i].text) << cut;
  }
}

// The file as the tools read it: its text, or the errno and the words that
// name it; a link at its name is not followed, a folder is no history.
TEST(LinerHistory, TheFileIsReadWholeOrItsProblemIsNamed) {
  const std::string folder = MakeTempFolder("history-file");
  const std::string line = HistoryLine(1798069512, "1", "JaneDoe", "handle", "JaneDoe", "hi");
  WriteFileBytes(folder + "/LINEHIST.TXT", line);
  ASSERT_EQ(mkdir((folder + "/folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink("LINEHIST.TXT", (folder + "/link").c_str()), 0);
  struct Case {
    std::string name;
    std::string text;
    bool failed;
  };
  for (const Case& c : {Case{"LINEHIST.TXT", line, false}, Case{"missing", "", true},
                        Case{"folder", "", true}, Case{"link", "", true}}) {
    HistoryFile file = ReadHistoryFile(folder + "/" + c.name);
    EXPECT_EQ(file.text, c.text) << c.name;
    EXPECT_EQ(file.error != 0, c.failed) << c.name;
    EXPECT_FALSE(file.tooLarge) << c.name;
    if (c.failed) {
      EXPECT_EQ(file.problem, folder + "/" + c.name + ": " + SharedFileErrorText(file.error));
    } else {
      EXPECT_EQ(file.problem, "") << c.name;
    }
  }
  EXPECT_EQ(ReadHistoryFile(folder + "/missing").error, ENOENT);
}

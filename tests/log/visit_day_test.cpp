// A day of visits on two nodes sharing one wall, then the log and the history
// read as a sysop reads them: who came on which node from which drop file,
// what was saved and by whom (also behind an anonymous liner), the hang-up,
// the failed start with its detail, the caller who went idle, and every
// visit's exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "history/liner_history.h"
#include "portable/log_text.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr int kTimeoutMs = 20000;

std::string Door32(const std::string& handle, const std::string& name, const std::string& node,
                   const std::string& commHandle = "3") {
  return "1\r\n" + commHandle + "\r\n38400\r\nTest BBS\r\n7\r\n" + name + "\r\n" + handle +
         "\r\n100\r\n60\r\n1\r\n" + node + "\r\n";
}

struct Day {
  std::string folder;
  std::string dropFile[3];  // [1] and [2]: each node's DOOR32.SYS
};

Day MakeDay() {
  Day day;
  day.folder = MakeTempFolder("visit-day");
  WriteConfigFile(day.folder, DefaultConfig());
  WriteFileBytes(day.folder + "/LINESCRN.ANS", "\x1b[2JWALL\r\n");
  for (int node = 1; node <= 2; ++node) {
    std::string nodeFolder = day.folder + "/node" + std::to_string(node);
    mkdir(nodeFolder.c_str(), 0755);
    day.dropFile[node] = nodeFolder + "/DOOR32.SYS";
  }
  return day;
}

// One visit: the node's drop file as given, the caller's keys, then a hang-up
// when asked. Returns the exit code.
int Visit(const Day& day, int node, const std::string& door32, const std::string& keys,
          bool hangUp = false, std::vector<std::string> options = {}) {
  WriteFileBytes(day.dropFile[node], door32);
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = day.folder;
  launch.args = std::move(options);
  launch.args.push_back(day.dropFile[node]);
  DoorProcess door = LaunchDoor(launch);
  SendToLine(door, keys);
  if (hangUp) {
    EXPECT_TRUE(WaitForLine(door, keys.substr(1), kTimeoutMs));
    HangUpLine(door);
  }
  // A goodbye that stays up until a key gets one, as a caller would press.
  int code = WaitForExitAnswering(door, "BACK TO DA BOARD\r\n", " ", kTimeoutMs);
  Dispose(door);
  return code;
}

std::vector<LogLineFields> LogLines(const std::string& text) {
  std::vector<LogLineFields> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    EXPECT_NE(end, std::string::npos) << "a line without its end";
    if (end == std::string::npos) break;
    std::string line = text.substr(start, end - start);
    // The event is the one word without "=", after the writer's fields.
    std::size_t event = line.find(' ', line.find(" pid=") + 1);
    std::size_t eventEnd = std::min(line.find(' ', event + 1), line.size());
    std::optional<LogLineFields> split = SplitLogLine(line.substr(0, event) + line.substr(eventEnd));
    EXPECT_TRUE(split) << line;
    if (split) {
      split->fields.insert(split->fields.begin(),
                           {"event", line.substr(event + 1, eventEnd - event - 1)});
      lines.push_back(*split);
    }
    start = end + 1;
  }
  return lines;
}

std::vector<LogLineFields> Events(const std::vector<LogLineFields>& lines, std::string_view event) {
  std::vector<LogLineFields> found;
  for (const LogLineFields& line : lines)
    if (FieldValue(line, "event") == event) found.push_back(line);
  return found;
}

}  // namespace

TEST(VisitDay, LogAndHistoryTellTheDayOnBothNodes) {
  Day day = MakeDay();
  const std::string jane = Door32("JaneDoe", "Jane Caller", "1");
  const std::string bob = Door32("BobH", "Bob Hacker", "2");
  EXPECT_EQ(Visit(day, 1, jane, "\rmorning all\ryhx"), 0);
  EXPECT_EQ(Visit(day, 2, bob, "\rguess who\ryax"), 0);
  EXPECT_EQ(Visit(day, 1, jane, "\rhalf a li", true), 0);
  EXPECT_EQ(Visit(day, 2, bob, " \rx"), 0);
  int failed = Visit(day, 1, Door32("JaneDoe", "Jane Caller", "1", "three"), "");
  EXPECT_EQ(Visit(day, 2, bob, "\rsay \"hi\"\rynx"), 0);
  EXPECT_EQ(Visit(day, 1, jane, "", false, {"--idle", "1"}), 0);  // walks away at the menu

  std::string logText = ReadFileBytes(day.folder + "/VELTRIN.LOG");
  for (char c : logText) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << logText;
  std::vector<LogLineFields> log = LogLines(logText);

  std::vector<LogLineFields> starts = Events(log, "start");
  ASSERT_EQ(starts.size(), 6u) << logText;
  EXPECT_EQ(FieldValue(starts[0], "node"), "1");
  EXPECT_EQ(FieldValue(starts[0], "handle"), "JaneDoe");
  EXPECT_EQ(FieldValue(starts[0], "name"), "Jane Caller");
  EXPECT_EQ(FieldValue(starts[0], "dropfile"), day.dropFile[1]);
  EXPECT_EQ(FieldValue(starts[1], "node"), "2");
  EXPECT_EQ(FieldValue(starts[1], "handle"), "BobH");

  std::vector<LogLineFields> saves = Events(log, "saved");
  ASSERT_EQ(saves.size(), 3u) << logText;
  EXPECT_EQ(FieldValue(saves[0], "text"), "morning all");
  EXPECT_EQ(FieldValue(saves[0], "signed"), "handle");
  EXPECT_EQ(FieldValue(saves[1], "text"), "guess who");
  EXPECT_EQ(FieldValue(saves[1], "signed"), "anonymous");
  EXPECT_EQ(FieldValue(saves[1], "author"), "!! Lamer !!");
  EXPECT_EQ(FieldValue(saves[1], "caller"), "BobH");  // the real caller behind it
  EXPECT_EQ(FieldValue(saves[2], "text"), "say \\\"hi\\\"");
  EXPECT_EQ(FieldValue(saves[2], "author"), "Bob Hacker");

  std::vector<LogLineFields> messages = Events(log, "message");
  auto said = [&](std::string_view part, std::string_view node) {
    for (const LogLineFields& m : messages)
      if (FieldValue(m, "text").find(part) != std::string_view::npos &&
          FieldValue(m, "node") == node)
        return true;
    return false;
  };
  EXPECT_TRUE(said("BUMMER! User hanged up on ya", "1")) << logText;
  EXPECT_EQ(logText.find("\\x1B"), std::string::npos) << "the clear screen is no text";
  ASSERT_EQ(Events(log, "hangup").size(), 1u) << logText;
  EXPECT_EQ(FieldValue(Events(log, "hangup")[0], "node"), "1");
  EXPECT_TRUE(said("line 2 (comm handle) is not a number", "")) << logText;

  ASSERT_EQ(Events(log, "idle").size(), 1u) << logText;
  EXPECT_EQ(FieldValue(Events(log, "idle")[0], "node"), "1");
  EXPECT_TRUE(said("Caller idle too long", "1")) << logText;

  std::vector<LogLineFields> ends = Events(log, "end");
  ASSERT_EQ(ends.size(), 7u) << logText;
  EXPECT_EQ(FieldValue(ends[4], "exit"), std::to_string(failed));
  for (std::size_t i : {0, 1, 2, 3, 5, 6}) EXPECT_EQ(FieldValue(ends[i], "exit"), "0") << i;

  std::string historyText = ReadFileBytes(day.folder + "/LINEHIST.TXT");
  std::vector<HistoryEntry> history;
  for (std::size_t start = 0; start < historyText.size();) {
    std::size_t end = historyText.find('\n', start);
    std::optional<HistoryEntry> entry = ParseHistoryLine(historyText.substr(start, end - start));
    ASSERT_TRUE(entry) << historyText;
    history.push_back(*entry);
    start = end + 1;
  }
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].node, "1");
  EXPECT_EQ(history[0].caller, "JaneDoe");
  EXPECT_EQ(history[1].node, "2");
  EXPECT_EQ(history[1].caller, "BobH");
  EXPECT_EQ(history[1].signedAs, "anonymous");
  EXPECT_EQ(history[2].text, "say \\\"hi\\\"");
  EXPECT_LE(history[0].time, history[2].time);

  ProgramRun run = RunProgramToEnd(VLTWALL_PATH, {"history"}, day.folder, kTimeoutMs);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("  node 2  BobH (anonymous: !! Lamer !!)  guess who\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(ReadFileBytes(day.folder + "/LINEDATA.DAT").size(), 10240u);
}

namespace {

// A visit on a board of its own, started from its RemoteAccess drop files
// with `args`, the caller's `keys` typed ahead.
DoorProcess StartBoardVisit(const TestBoard& board, std::vector<std::string> args,
                            const std::string& keys) {
  DoorLaunch launch;
  launch.program = VELTRIN_PATH;
  launch.workFolder = board.folder;
  launch.env = {{"RA", board.ra}};
  launch.args = std::move(args);
  DoorProcess door = LaunchDoor(launch);
  SendToLine(door, keys);
  return door;
}

}  // namespace

// A log that cannot be written is said once to the sysop; the caller's visit
// and liner go on as if there were none, and --log none writes nothing.
TEST(VisitDay, ALogThatCannotBeWrittenCostsNothingButOneLine) {
  struct Case {
    std::string log;
    int warnings;
  };
  for (const Case& c : {Case{"/nonexistent/folder/wall.log", 1}, Case{"none", 0}}) {
    TestBoard board = MakeTestBoard("log-fails", 38400, "\x1b[2JWALL\r\n", WallBytes({}));
    DoorProcess door = StartBoardVisit(board, {"--log", c.log, "3"}, "\rstill saved\ryhx");
    EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0) << c.log;
    std::string console = door.consoleSeen + door.errorsSeen;
    std::size_t warnings = 0;
    for (std::size_t at = console.find("cannot be written"); at != std::string::npos;
         at = console.find("cannot be written", at + 1))
      ++warnings;
    EXPECT_EQ(warnings, static_cast<std::size_t>(c.warnings)) << c.log << console;
    EXPECT_EQ(door.lineSeen.find("cannot be written"), std::string::npos) << c.log;
    EXPECT_NE(ReadFileBytes(board.wallPath()).find("still saved"), std::string::npos) << c.log;
    EXPECT_FALSE(FileExists(board.folder + "/VELTRIN.LOG")) << c.log;
    Dispose(door);
  }
}

// --html FILE: the page follows each save; a page that cannot be written is a
// log line, and the caller's visit and liner go on untouched. A killed page
// write's temporary file goes with the next write; a sysop's copy stays.
TEST(VisitDay, TheDoorsPageFollowsEachSaveAndFailsQuietly) {
  struct Case {
    std::string page;
    bool written;
  };
  const std::string folder = MakeTempFolder("door-page");
  for (const Case& c : {Case{folder + "/wall.html", true}, Case{"/nonexistent/wall.html", false}}) {
    TestBoard board = MakeTestBoard("door-page", 38400, "\x1b[2JWALL\r\n", WallBytes({}));
    if (c.written) {
      WriteFileBytes(c.page + ".~vlt-k1L2m3", "<p>cut short");
      WriteFileBytes(c.page + ".bak", "the sysop's copy");
    }
    DoorProcess door = StartBoardVisit(board, {"--html", c.page, "3"}, "\rfresh <liner>\ryhx");
    EXPECT_EQ(WaitForExit(door, kTimeoutMs), 0) << c.page;
    EXPECT_NE(ReadFileBytes(board.wallPath()).find("fresh <liner>"), std::string::npos) << c.page;
    EXPECT_EQ(door.lineSeen.find("wall.html"), std::string::npos) << c.page;
    EXPECT_EQ(FileExists(c.page), c.written) << c.page;
    if (c.written) {
      EXPECT_NE(ReadFileBytes(c.page).find("fresh &lt;liner&gt;"), std::string::npos);
      EXPECT_FALSE(FileExists(c.page + ".~vlt-k1L2m3"));
      EXPECT_EQ(ReadFileBytes(c.page + ".bak"), "the sysop's copy");
    }
    std::string log = ReadFileBytes(board.folder + "/VELTRIN.LOG");
    EXPECT_EQ(log.find("The web page " + c.page + " cannot be written") != std::string::npos,
              !c.written)
        << log;
    Dispose(door);
  }
}

// Two boards on one echo over loopback, each with Debian's binkd and
// crashmail built from the tree's example configurations: what one board
// hands its tosser reaches the other board's JAM base after one poll and one
// toss, and a board that is down only delays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/network/mail_board.h"
#include "tests/network/mailer_runs.h"
#include "tests/support/board_files.h"

namespace {

constexpr int kTimeoutMs = 15000;  // a safety net only; nothing here is timed

struct TwoBoards {
  MailBoard a;
  MailBoard b;
};

TwoBoards MakeTwoBoards() {
  int portA = FreeLoopbackPort();
  int portB = FreeLoopbackPort();
  TwoBoards boards;
  boards.a = MakeMailBoard({"99:1/101", "99:1/102", portA, portB, MakeTempFolder("net-a")});
  boards.b = MakeMailBoard({"99:1/102", "99:1/101", portB, portA, MakeTempFolder("net-b")});
  return boards;
}

ProgramRun RunShell(const std::string& command, const std::string& folder) {
  return RunProgramToEnd("/bin/sh", {"-c", command}, folder, kTimeoutMs);
}

// An echomail message as any program of the board would hand it to the
// tosser: a packet in the local inbound, written by Debian's crashwrite,
// then the local toss.
void PostLocally(const MailBoard& board, const std::string& text) {
  std::string textFile = board.setting.root + "/message.txt";
  WriteFileBytes(textFile, text + "\n");
  ProgramRun write = RunProgramToEnd(
      kCrashwrite,
      {"DIR", board.localInbound(), "FROMNAME", "JaneDoe", "FROMADDR", board.setting.address,
       "TONAME", "All", "SUBJECT", "liner", "AREA", "VLTWALL", "TEXT", textFile},
      board.setting.root, kTimeoutMs);
  ASSERT_EQ(write.code, 0) << write.out << write.err;
  ProgramRun toss = RunShell(LocalTossCommand(board), board.setting.root);
  ASSERT_EQ(toss.code, 0) << toss.out << toss.err;
}

bool JamHolds(const MailBoard& board, const std::string& text) {
  std::string texts = board.jamBase() + ".jdt";
  return FileExists(texts) && ReadFileBytes(texts).find(text) != std::string::npos;
}

std::string MailLogs(const MailBoard& board) {
  std::string logs;
  for (const char* name : {"/log/binkd.log", "/log/crashmail.log"}) {
    std::string path = board.setting.root + name;
    if (FileExists(path)) logs += "--- " + path + "\n" + ReadFileBytes(path);
  }
  return logs;
}

class MailChain : public testing::Test {
 protected:
  void SetUp() override {
    std::string missing = MissingMailPrograms();
    if (!missing.empty()) GTEST_SKIP() << missing;
    boards_ = MakeTwoBoards();
  }
  void TearDown() override {
    for (const MailBoard* board : {&boards_.a, &boards_.b}) {
      if (!board->setting.root.empty()) std::filesystem::remove_all(board->setting.root);
    }
  }
  TwoBoards boards_;
};

TEST_F(MailChain, AMessageTravelsFromBoardAToBoardBAfterOnePollAndOneToss) {
  const MailBoard& a = boards_.a;
  const MailBoard& b = boards_.b;
  ListeningMailer mailerB;
  StartMailer(mailerB, b);
  PostLocally(a, "Hello \xAE" "1from\xAF A");
  ASSERT_TRUE(JamHolds(a, "from")) << MailLogs(a);  // the local toss keeps a copy on A

  ProgramRun poll = PollLink(a);
  ASSERT_EQ(poll.code, 0) << poll.out << poll.err << MailLogs(a);
  ProgramRun toss = TossInbound(b);
  ASSERT_EQ(toss.code, 0) << toss.out << toss.err;
  EXPECT_TRUE(JamHolds(b, "Hello \xAE" "1from\xAF A")) << MailLogs(a) << MailLogs(b);
}

TEST_F(MailChain, ABoardThatIsDownOnlyDelaysTheMessage) {
  const MailBoard& a = boards_.a;
  const MailBoard& b = boards_.b;
  PostLocally(a, "written while B is down");
  ProgramRun failedPoll = PollLink(a);  // nobody listens on B's port
  EXPECT_EQ(failedPoll.code, 0) << failedPoll.err;
  ASSERT_EQ(TossInbound(b).code, 0);
  EXPECT_FALSE(JamHolds(b, "written while B is down"));

  ListeningMailer mailerB;
  StartMailer(mailerB, b);
  ASSERT_EQ(PollLink(a).code, 0);
  ASSERT_EQ(TossInbound(b).code, 0);
  EXPECT_TRUE(JamHolds(b, "written while B is down")) << MailLogs(a) << MailLogs(b);
}

}  // namespace

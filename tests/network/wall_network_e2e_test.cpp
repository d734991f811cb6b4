// Two boards on one wall over loopback, each with its door, vltnet, and
// Debian's binkd and crashmail from the tree's examples: a liner a caller
// saves on A shows on B's wall with A's tag after export, one poll, the toss
// and the import, and is never carried twice; liners of one second all
// arrive; a withdrawal counts only from the liner's own board; a board that
// is down only delays what it is sent.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "tests/network/mail_board.h"
#include "tests/network/mailer_runs.h"
#include "tests/network/wall_board.h"

namespace {

class WallNetwork : public testing::Test {
 protected:
  void SetUp() override {
    std::string missing = MissingMailPrograms();
    if (!missing.empty()) GTEST_SKIP() << missing;
    int portA = FreeLoopbackPort();
    int portB = FreeLoopbackPort();
    while (portB == portA) portB = FreeLoopbackPort();
    a_ = MakeWallBoard({"99:1/101", "99:1/102", portA, portB, MakeTempFolder("net-a")}, "BBSA",
                       "");
    // B's sysop takes B for a moderator; A's VLTNET.INI says otherwise.
    b_ = MakeWallBoard({"99:1/102", "99:1/101", portB, portA, MakeTempFolder("net-b")}, "BBSB",
                       "99:1/102");
  }
  void TearDown() override {
    StopMailer(mailerA_);
    StopMailer(mailerB_);
    for (const WallBoard* board : {&a_, &b_}) {
      if (!board->mail.setting.root.empty()) std::filesystem::remove_all(board->mail.setting.root);
      if (!board->door.folder.empty()) std::filesystem::remove_all(board->door.folder);
    }
  }

  // What cron does on each side: export on `from`, its mailer calls the link,
  // and the link tosses and imports.
  void Carry(const WallBoard& from, const WallBoard& to) {
    ProgramRun exported = RunVltnet(from, "export");
    ASSERT_EQ(exported.code, 0) << exported.out << exported.err << Traces(from);
    ProgramRun poll = PollLink(from.mail);
    ASSERT_EQ(poll.code, 0) << poll.out << poll.err;
    ProgramRun toss = TossInbound(to.mail);
    ASSERT_EQ(toss.code, 0) << toss.out << toss.err;
    ProgramRun imported = RunVltnet(to, "import");
    ASSERT_EQ(imported.code, 0) << imported.out << imported.err << Traces(to);
  }

  WallBoard a_;
  WallBoard b_;
  ListeningMailer mailerA_;
  ListeningMailer mailerB_;
};

// What A's tosser queued for B and has not been sent yet.
std::vector<std::string> QueuedPackets(const WallBoard& board) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(board.mail.outbound())) {
    std::string name = entry.path().filename();
    bool queue = name.ends_with(".pkt") || (name.ends_with("lo") && entry.file_size() > 0);
    if (queue) names.push_back(name);
  }
  return names;
}

bool BadBaseHoldsAnything(const WallBoard& board) {
  std::string texts = board.mail.spool + "/msg/bad.jdt";
  return FileExists(texts) && !ReadFileBytes(texts).empty();
}

TEST_F(WallNetwork, ALinerSavedOnAShowsOnBWithAsTagAndIsCarriedOnce) {
  StartMailer(mailerB_, b_.mail);
  ASSERT_EQ(SaveThroughDoor(a_, "Hi from \xAE" "3A\xAF!"), 0);
  Carry(a_, b_);
  EXPECT_TRUE(Shows(b_, "Hi from \xAE" "3A\xAF!", "JaneDoe@BBSA")) << Traces(a_) << Traces(b_);
  EXPECT_TRUE(Shows(a_, "Hi from \xAE" "3A\xAF!", "JaneDoe")) << Traces(a_);

  // A second export finds nothing new: nothing for A's tosser to refuse as
  // a duplicate, nothing queued for B, and B's wall stays as it was.
  ProgramRun again = RunVltnet(a_, "export");
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_FALSE(BadBaseHoldsAnything(a_)) << Traces(a_);
  EXPECT_TRUE(QueuedPackets(a_).empty()) << Traces(a_);
  std::vector<ShownLiner> before = ShownLiners(b_);
  ASSERT_EQ(PollLink(a_.mail).code, 0);
  ASSERT_EQ(TossInbound(b_.mail).code, 0);
  ASSERT_EQ(RunVltnet(b_, "import").code, 0);
  std::vector<ShownLiner> after = ShownLiners(b_);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].text, before[i].text) << "slot " << i + 1;
    EXPECT_EQ(after[i].author, before[i].author) << "slot " << i + 1;
  }
}

// Waits (at most a second) for a fresh second of the clock, so that what
// follows happens within one second.
std::time_t StartOfASecond() {
  std::time_t now = std::time(nullptr);
  while (std::time(nullptr) == now) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return std::time(nullptr);
}

TEST_F(WallNetwork, LinersOfOneSecondEachExportedAtOnceAllArrive) {
  // Two nodes save in the same second and each save is exported at once: the
  // liners share their time, and the second export starts in the second the
  // first one tossed in. A machine too busy for that tries a new second.
  StartMailer(mailerB_, b_.mail);
  std::vector<std::string> texts;
  for (int round = 0; round < 3; ++round) {
    std::time_t second = StartOfASecond();
    std::time_t secondExport = 0;
    for (const char* node : {"1", "2"}) {
      texts.push_back("node " + std::string(node) + " in round " + std::to_string(round));
      AppendSavedLiner(a_, second, node, texts.back());
      secondExport = std::time(nullptr);
      ProgramRun exported = RunVltnet(a_, "export");
      ASSERT_EQ(exported.code, 0) << exported.err << Traces(a_);
    }
    if (secondExport == second) break;  // it started in the second the first toss ran in
  }
  ASSERT_EQ(PollLink(a_.mail).code, 0);
  ASSERT_EQ(TossInbound(b_.mail).code, 0);
  ASSERT_EQ(RunVltnet(b_, "import").code, 0);
  for (const std::string& text : texts) {
    EXPECT_TRUE(Shows(b_, text, "JaneDoe@BBSA")) << text << "\n" << Traces(a_) << Traces(b_);
  }
}

bool SomeLineHasBoth(const std::string& text, const std::string& one, const std::string& other) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(one) != std::string::npos && line.find(other) != std::string::npos) return true;
  }
  return false;
}

TEST_F(WallNetwork, AWithdrawalCountsOnlyFromTheLinersOwnBoard) {
  StartMailer(mailerA_, a_.mail);
  StartMailer(mailerB_, b_.mail);
  ASSERT_EQ(SaveThroughDoor(a_, "A takes this back"), 0);
  ASSERT_EQ(SaveThroughDoor(a_, "B may not take this"), 0);
  Carry(a_, b_);
  ASSERT_TRUE(Shows(b_, "A takes this back", "JaneDoe@BBSA")) << Traces(b_);
  ASSERT_TRUE(Shows(b_, "B may not take this", "JaneDoe@BBSA")) << Traces(b_);

  // A's sysop removes A's own liner: B's wall loses it at the next round.
  std::size_t slot = SlotShowing(a_, "A takes this back");
  ASSERT_NE(slot, 0u);
  ProgramRun removed = RunVltwall(a_, {"remove", std::to_string(slot)});
  ASSERT_EQ(removed.code, 0) << removed.err;
  Carry(a_, b_);
  EXPECT_EQ(SlotShowing(b_, "A takes this back"), 0u) << Traces(a_) << Traces(b_);
  EXPECT_TRUE(Shows(b_, "B may not take this", "JaneDoe@BBSA")) << Traces(b_);

  // B's sysop removes A's other liner: gone on B, refused (and logged) on A.
  slot = SlotShowing(b_, "B may not take this");
  ASSERT_NE(slot, 0u);
  removed = RunVltwall(b_, {"remove", std::to_string(slot)});
  ASSERT_EQ(removed.code, 0) << removed.err;
  EXPECT_EQ(SlotShowing(b_, "B may not take this"), 0u);
  std::string logBefore = ReadFileBytes(a_.door.folder + "/VELTRIN.LOG");
  Carry(b_, a_);
  EXPECT_TRUE(Shows(a_, "B may not take this", "JaneDoe")) << Traces(a_) << Traces(b_);
  std::string logAfter = ReadFileBytes(a_.door.folder + "/VELTRIN.LOG").substr(logBefore.size());
  EXPECT_TRUE(SomeLineHasBoth(logAfter, "refused", "99:1/102"))
      << "A's log has no refusal naming B:\n" << logAfter;
}

TEST_F(WallNetwork, ABoardThatIsDownOnlyDelaysTheLiner) {
  ASSERT_EQ(SaveThroughDoor(a_, "written while B was down"), 0);
  Carry(a_, b_);  // A's call finds nobody listening on B's port
  EXPECT_EQ(SlotShowing(b_, "written while B was down"), 0u);
  EXPECT_FALSE(QueuedPackets(a_).empty()) << "A's outbound lost the liner:\n" << Traces(a_);

  StartMailer(mailerB_, b_.mail);
  ASSERT_EQ(PollLink(a_.mail).code, 0);
  ASSERT_EQ(TossInbound(b_.mail).code, 0);
  ASSERT_EQ(RunVltnet(b_, "import").code, 0);
  EXPECT_TRUE(Shows(b_, "written while B was down", "JaneDoe@BBSA")) << Traces(a_) << Traces(b_);
}

}  // namespace

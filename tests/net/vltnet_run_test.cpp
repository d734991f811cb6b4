// The built vltnet on boards as a sysop sets them up: export from the
// history into an inbound (nothing twice, liners of one second both, packet
// names that never repeat, the toss command after), import from a JAM base
// made as a tosser makes it from those packets, withdrawals across boards,
// and the files it refuses with their reasons.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "ftn/le_bytes.h"
#include "ftn/net_message.h"
#include "ftn/packet.h"
#include "history/liner_history.h"
#include "store/wall_record.h"
#include "tests/net/jam_fixture.h"
#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

constexpr int kTimeoutMs = 20000;
constexpr std::time_t kEvening = 1766619931;  // 2025-12-24T23:45:31Z

struct Board {
  std::string folder;
  std::string inbound;
  std::string jam;  // the JAM base's path without extension
};

Board MakeBoard(const std::string& tag, const std::string& address, const std::string& extra = "",
                ConfigRecord config = DefaultConfig()) {
  Board board;
  board.folder = MakeTempFolder("vltnet-" + tag);
  board.inbound = board.folder + "/inbound";
  board.jam = board.folder + "/jam/vltwall";
  std::filesystem::create_directories(board.inbound);
  std::filesystem::create_directories(board.folder + "/jam");
  WriteConfigFile(board.folder, config);
  WriteFileBytes(board.folder + "/VLTNET.INI",
                 "address = " + address + "\narea = VLTWALL\ntag = " + tag +
                     "\ninbound = inbound\njam = " + board.jam + "\n" + extra);
  return board;
}

ProgramRun RunNet(const Board& board, std::vector<std::string> args) {
  return RunProgramToEnd(VLTNET_PATH, std::move(args), board.folder, kTimeoutMs);
}

void Save(const Board& board, std::time_t when, const std::string& node, const std::string& author,
          const std::string& text) {
  std::string line = HistoryLine(when, node, author, "handle", author, text);
  std::string path = board.folder + "/LINEHIST.TXT";
  WriteFileBytes(path, (FileExists(path) ? ReadFileBytes(path) : std::string()) + line);
}

std::vector<std::string> Packets(const Board& board) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(board.inbound)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<PacketMessage> MessagesIn(const Board& board) {
  std::vector<PacketMessage> messages;
  for (const std::string& name : Packets(board)) {
    std::string bytes = ReadFileBytes(board.inbound + "/" + name);
    PacketRead read = ReadPacket(BytesOf(bytes));
    EXPECT_EQ(read.problem, "") << name;
    messages.insert(messages.end(), read.packet.messages.begin(), read.packet.messages.end());
  }
  return messages;
}

// What the tosser on `to` does with `from`'s packets: each message filed in
// the echo's JAM base after those there (the base made anew with all).
void Toss(const Board& from, const Board& to, std::vector<JamFixtureMessage>& base) {
  for (const PacketMessage& message : MessagesIn(from)) base.push_back(TossedMessage(message));
  WriteJam(to.jam, BuildJam(base));
}

LinerWall WallOf(const Board& board) {
  std::string bytes = ReadFileBytes(board.folder + "/LINEDATA.DAT");
  std::array<uint8_t, kWallRecordSize> record{};
  std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), record.size()), record.begin());
  return DecodeWall(record);
}

std::vector<std::string> Shown(const LinerWall& wall, std::size_t count = 10) {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < count; ++i) {
    if (!wall.slots[i].text.text.empty()) {
      shown.push_back(wall.slots[i].author.text + ": " + wall.slots[i].text.text);
    }
  }
  return shown;
}

std::string LogOf(const Board& board) {
  return FileExists(board.folder + "/VELTRIN.LOG") ? ReadFileBytes(board.folder + "/VELTRIN.LOG") : "";
}

}  // namespace

TEST(VltnetExport, SendsEachLinerOnceInPacketsThatNeverShareAName) {
  Board a = MakeBoard("AAA", "99:1/101");
  Save(a, kEvening, "1", "Jane", "hi \xAF" "all");
  Save(a, kEvening, "2", "Bob", "SEEN-BY: 1/999");  // the same second, another node
  ProgramRun first = RunNet(a, {"export"});
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_NE(first.out.find("exported 2 liner(s) and 0 withdrawal(s)"), std::string::npos);
  std::vector<PacketMessage> messages = MessagesIn(a);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].fromName, "Jane");
  EXPECT_NE(messages[0].text.find("\rhi \xAF" "all\r"), std::string::npos);  // the » byte as it is
  EXPECT_NE(messages[1].text.find("\r\xAF\xAESEEN-BY: 1/999\r"), std::string::npos);
  EXPECT_NE(messages[0].text.find("MSGID: " + LinerMsgid({99, 1, 101, 0}, kEvening, "1", "hi \xAF" "all")),
            std::string::npos);

  ProgramRun again = RunNet(a, {"export"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("exported 0 liner(s)"), std::string::npos);
  EXPECT_EQ(Packets(a).size(), 1u);

  Save(a, kEvening + 1, "1", "Carl", "three");
  ASSERT_EQ(RunNet(a, {"export"}).code, 0);
  Save(a, kEvening + 1, "2", "Dana", "four");
  ASSERT_EQ(RunNet(a, {"export"}).code, 0);  // within the same second as the run before
  std::vector<std::string> names = Packets(a);
  ASSERT_EQ(names.size(), 3u);
  for (const std::string& name : names) EXPECT_TRUE(name.ends_with(".pkt") && name.size() == 12) << name;
  EXPECT_EQ(MessagesIn(a).size(), 4u);
  std::string log = LogOf(a);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);
  EXPECT_NE(log.find("tool=vltnet"), std::string::npos);
  EXPECT_NE(log.find(" exported liners=\"2\""), std::string::npos);
}

TEST(VltnetExport, RunsTheTossCommandAfterAPacketAndSaysWhenItFails) {
  Board a = MakeBoard("AAA", "99:1/101", "toss = ls inbound > tossed.txt\n");
  Save(a, kEvening, "1", "Jane", "hi");
  ProgramRun run = RunNet(a, {"export"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(a.folder + "/tossed.txt"), Packets(a)[0] + "\n");  // the packet was there
  EXPECT_NE(LogOf(a).find(" toss command=\"ls inbound > tossed.txt\" exit=\"0\""), std::string::npos);

  Board b = MakeBoard("BBB", "99:1/102", "toss = exit 4\n");
  Save(b, kEvening, "1", "Bob", "hi");
  ProgramRun failed = RunNet(b, {"export"});
  EXPECT_EQ(failed.code, 3);
  EXPECT_NE(failed.err.find("the toss command \"exit 4\" ended with exit code 4"), std::string::npos);
  EXPECT_EQ(Packets(b).size(), 1u);
  ProgramRun status = RunNet(b, {"status"});
  EXPECT_NE(status.out.find("last error:  "), std::string::npos);
  EXPECT_NE(status.out.find("ended with exit code 4"), std::string::npos);
  ProgramRun quiet = RunNet(b, {"export"});  // nothing new: no packet, no toss
  EXPECT_EQ(quiet.code, 0) << quiet.err;
}

TEST(VltnetExport, TwoTossesNeverShareASecond) {
  // Tossers name their own packets by the second: a second toss within it
  // would replace the first one's packet.
  Board a = MakeBoard("AAA", "99:1/101", "toss = date +%s >> seconds.txt\n");
  for (const char* text : {"one", "two", "three"}) {
    Save(a, kEvening, "1", "Jane", text);
    ASSERT_EQ(RunNet(a, {"export"}).code, 0);
  }
  std::string seconds = ReadFileBytes(a.folder + "/seconds.txt");
  std::vector<long long> ran;
  for (std::size_t at = 0; at < seconds.size(); at = seconds.find('\n', at) + 1) {
    ran.push_back(std::stoll(seconds.substr(at)));
  }
  ASSERT_EQ(ran.size(), 3u) << seconds;
  EXPECT_LT(ran[0], ran[1]);
  EXPECT_LT(ran[1], ran[2]);
}

TEST(VltnetExport, TwoRunsAtOnceTakeTurnsAndSendEachLinerOnce) {
  Board a = MakeBoard("AAA", "99:1/101", "toss = sleep 1\n");  // the first run holds the lock a while
  Save(a, kEvening, "1", "Jane", "once");
  ProgramRun first, second;
  std::thread other([&] { first = RunNet(a, {"export"}); });
  second = RunNet(a, {"export"});
  other.join();
  EXPECT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(MessagesIn(a).size(), 1u);
  std::string log = LogOf(a);
  EXPECT_NE(log.find(" exported liners=\"1\""), std::string::npos) << log;
  EXPECT_NE(log.find(" exported liners=\"0\""), std::string::npos) << log;
}

TEST(VltnetExport, StatusTellsWhatWaits) {
  Board a = MakeBoard("AAA", "99:1/101");
  Save(a, kEvening, "1", "Jane", "hi");
  ProgramRun before = RunNet(a, {"status"});
  ASSERT_EQ(before.code, 0) << before.err;
  EXPECT_EQ(before.out,
            "address:     99:1/101\n"
            "area:        VLTWALL\n"
            "tag:         AAA\n"
            "last export: never\n"
            "last import: never\n"
            "waiting:     1 liner(s), 0 withdrawal(s)\n"
            "last error:  none\n");
  ASSERT_EQ(RunNet(a, {"export"}).code, 0);
  ProgramRun after = RunNet(a, {"status"});
  EXPECT_NE(after.out.find("waiting:     0 liner(s)"), std::string::npos);
  EXPECT_NE(after.out.find(", 1 message(s)\n"), std::string::npos);
  // No toss command and no tosser yet: the packet waits, and status says so.
  EXPECT_NE(after.out.find("not tossed:  " + a.inbound + "/" + Packets(a)[0] + "\n"), std::string::npos)
      << after.out;
  std::filesystem::remove(a.inbound + "/" + Packets(a)[0]);
  EXPECT_EQ(RunNet(a, {"status"}).out.find("not tossed"), std::string::npos);
}

TEST(VltnetSetup, RefusesWhatItCannotUseAndNamesIt) {
  struct Case {
    const char* name;
    std::string ini;  // "-": no file
    std::vector<std::string> args;
    int code;
    std::string said;
  };
  const std::string good = "address = 99:1/101\narea = VLTWALL\ntag = AAA\n";
  const Case cases[] = {
      {"no VLTNET.INI", "-", {"export"}, 1, "VLTNET.INI: No such file or directory\nWrite it with the keys"},
      {"a broken line", good + "inbound\n", {"export"}, 1, "VLTNET.INI: line 4: no \"key = value\""},
      {"no inbound", good, {"export"}, 1, "VLTNET.INI: no inbound = ... line"},
      {"no jam", good, {"import"}, 1, "VLTNET.INI: no jam = ... line"},
      {"no command", good, {}, 2, "no command given (export, import or status)"},
      {"an unknown command", good, {"send"}, 2, "unknown command \"send\""},
      {"a word too many", good, {"export", "now"}, 2, "export takes no more words (\"now\")"},
      {"an unknown option", good, {"--fast", "export"}, 2, "unknown option \"--fast\""},
  };
  for (const Case& c : cases) {
    std::string folder = MakeTempFolder("vltnet-setup");
    WriteConfigFile(folder, DefaultConfig());
    if (c.ini != "-") WriteFileBytes(folder + "/VLTNET.INI", c.ini);
    ProgramRun run = RunProgramToEnd(VLTNET_PATH, c.args, folder, kTimeoutMs);
    EXPECT_EQ(run.code, c.code) << c.name;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << c.name << ": " << run.err;
  }
  std::string folder = MakeTempFolder("vltnet-data");
  WriteFileBytes(folder + "/VLTNET.INI", good + "inbound = " + folder + "\n");
  ProgramRun named = RunProgramToEnd(VLTNET_PATH, {"--data", folder, "export"}, "/", kTimeoutMs);
  EXPECT_EQ(named.code, 0) << named.err;
  EXPECT_TRUE(FileExists(folder + "/VLTNET.STA"));
}

TEST(VltnetImport, BringsTheOtherBoardsLinersOntoTheWallInTimeOrder) {
  Board a = MakeBoard("AAA", "99:1/101");
  Board b = MakeBoard("BBB", "99:1/102");
  WriteFileBytes(b.folder + "/LINEDATA.DAT", WallBytes({{"b-old", "Bea"}, {"b-new", "Ben"}}));
  Save(b, kEvening - 100, "1", "Bea", "b-old");
  Save(b, kEvening + 100, "1", "Ben", "b-new");
  WriteFileBytes(a.folder + "/LINEDATA.DAT",
                 WallBytes({{"a-mid", "A long name of thirt"}, {"a-late", "Al"}}));  // cut by a save
  Save(a, kEvening, "1", "A long name of thirty characters", "a-mid");
  Save(a, kEvening + 200, "2", "Al", "a-late");
  ASSERT_EQ(RunNet(a, {"export"}).code, 0);
  std::vector<JamFixtureMessage> baseB;
  Toss(a, b, baseB);
  ProgramRun imported = RunNet(b, {"import"});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_NE(imported.out.find("imported 2 liner(s)"), std::string::npos);
  // Names cut so that the tag always fits the 20 characters of a name.
  EXPECT_EQ(Shown(WallOf(b)), (std::vector<std::string>{"Bea: b-old", "A long name of t@AAA: a-mid",
                                                         "Ben: b-new", "Al@AAA: a-late"}));
  std::string history = ReadFileBytes(b.folder + "/LINEHIST.TXT");
  EXPECT_NE(history.find("author=\"Al@AAA\" text=\"a-late\" origin=\"99:1/101\" msgid=\"99:1/101 "),
            std::string::npos);
  EXPECT_NE(LogOf(b).find(" imported liners=\"2\" withdrawals=\"0\""), std::string::npos);

  // Nothing comes twice, and what came is never sent on again.
  ProgramRun again = RunNet(b, {"import"});
  EXPECT_NE(again.out.find("imported 0 liner(s)"), std::string::npos);
  EXPECT_EQ(Shown(WallOf(b)).size(), 4u);
  ASSERT_EQ(RunNet(b, {"export"}).code, 0);
  std::vector<PacketMessage> sentByB = MessagesIn(b);
  ASSERT_EQ(sentByB.size(), 2u);
  for (const PacketMessage& m : sentByB) EXPECT_EQ(m.text.find("99:1/101"), std::string::npos);

  // The other way round: both walls end with the same liners in the same order.
  std::vector<JamFixtureMessage> baseA;
  Toss(b, a, baseA);
  ASSERT_EQ(RunNet(a, {"import"}).code, 0);
  std::vector<std::string> onA;
  for (const std::string& liner : Shown(WallOf(a))) onA.push_back(liner.substr(liner.find(": ")));
  std::vector<std::string> onB;
  for (const std::string& liner : Shown(WallOf(b))) onB.push_back(liner.substr(liner.find(": ")));
  EXPECT_EQ(onA, (std::vector<std::string>{": b-old", ": a-mid", ": b-new", ": a-late"}));
  EXPECT_EQ(onB, onA);
}

TEST(VltnetImport, RefusesForgeriesAndClampsTimesFromTheFuture) {
  Board a = MakeBoard("AAA", "99:1/101");
  Board b = MakeBoard("BBB", "99:1/102");
  Save(a, kEvening, "1", "Jane", "genuine");
  Save(a, 4102444800, "1", "Tim", "from 2100");
  Save(a, kEvening + 1, "2", "Lee", std::string(60, 'x') + "\xAF" "end");  // B shows 56 characters
  ASSERT_EQ(RunNet(a, {"export"}).code, 0);
  std::vector<PacketMessage> sent = MessagesIn(a);
  std::vector<JamFixtureMessage> base;
  for (const PacketMessage& m : sent) base.push_back(TossedMessage(m));
  JamFixtureMessage forged = TossedMessage(sent[0]);  // the same MSGID with other text
  forged.text = "forged text\r--- vltnet\r * Origin: AAA (99:1/101)\r";
  base.push_back(forged);
  JamFixtureMessage other = TossedMessage(sent[0]);  // claims A's address from elsewhere
  for (auto& [id, data] : other.subfields) {
    if (id == 0) data = "99:1/666";
  }
  base.push_back(other);
  JamFixtureMessage plain;  // an ordinary message in the echo
  plain.subfields = {{2, "Someone"}, {4, "99:1/7 12345678"}};
  plain.text = "just talk\r";
  base.push_back(plain);
  WriteJam(b.jam, BuildJam(base));
  std::string cut = ReadFileBytes(b.jam + ".jhr");
  WriteFileBytes(b.jam + ".jhr", cut + std::string("JAM\0\1\0", 6));  // a header cut short at the end

  ProgramRun run = RunNet(b, {"import"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("imported 3 liner(s)"), std::string::npos);
  std::string log = LogOf(b);
  EXPECT_NE(log.find("reason=\"longer than this wall's 56 characters: shown cut\""), std::string::npos);
  EXPECT_NE(log.find("refused msgid=\"" + sent[0].text.substr(sent[0].text.find("MSGID: ") + 7, 17) +
                     "\" reason=\"its MSGID does not match its time, node and text\""),
            std::string::npos) << log;
  EXPECT_NE(log.find("reason=\"its MSGID names 99:1/101 but it came from 99:1/666\""), std::string::npos);
  EXPECT_NE(log.find("is in the future: taken as its arrival"), std::string::npos);
  EXPECT_NE(run.err.find("refused"), std::string::npos);
  std::string history = ReadFileBytes(b.folder + "/LINEHIST.TXT");
  EXPECT_EQ(history.find("2100-"), std::string::npos);  // the clamped time, not the claimed one
  EXPECT_EQ(Shown(WallOf(b)), (std::vector<std::string>{"Jane@AAA: genuine", "Lee@AAA: " + std::string(56, 'x'),
                                                         "Tim@AAA: from 2100"}));
  // Refusals are told once, not at every import.
  RunNet(b, {"import"});
  std::string later = LogOf(b);
  EXPECT_EQ(std::count(later.begin(), later.end(), '\n'), std::count(log.begin(), log.end(), '\n') + 1);
}

TEST(VltnetImport, ANewBoardWithoutBaseYetImportsNothingAndSaysSo) {
  Board b = MakeBoard("BBB", "99:1/102");
  ProgramRun run = RunNet(b, {"import"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.err.find("no JAM base at " + b.jam + ".jhr yet"), std::string::npos);
  WriteFileBytes(b.jam + ".jhr", "JAM");
  WriteFileBytes(b.jam + ".jdt", "");
  WriteFileBytes(b.jam + ".jdx", "");
  ProgramRun broken = RunNet(b, {"import"});
  EXPECT_EQ(broken.code, 0);
  EXPECT_NE(broken.err.find("the .jhr has no JAM base header"), std::string::npos);
  EXPECT_NE(RunNet(b, {"status"}).out.find("the .jhr has no JAM base header"), std::string::npos);
}

TEST(VltnetModeration, AWithdrawalFromTheLinersBoardOrAModeratorTakesItOff) {
  Board a = MakeBoard("AAA", "99:1/101");
  Board b = MakeBoard("BBB", "99:1/102");
  Board c = MakeBoard("CCC", "99:1/103", "moderators = 99:1/1\n");
  Save(a, kEvening, "1", "Jane", "keep me");
  Save(a, kEvening + 1, "1", "Troll", "take me off");
  ASSERT_EQ(RunNet(a, {"export"}).code, 0);
  std::vector<JamFixtureMessage> baseB, baseC;
  Toss(a, b, baseB);
  Toss(a, c, baseC);
  ASSERT_EQ(RunNet(b, {"import"}).code, 0);
  ASSERT_EQ(RunNet(c, {"import"}).code, 0);
  ASSERT_EQ(Shown(WallOf(c)).size(), 2u);

  // B's sysop takes A's liner off B's wall: hidden on B alone, nothing sent.
  WriteFileBytes(b.folder + "/LINEHIST.TXT", ReadFileBytes(b.folder + "/LINEHIST.TXT") +
                                                 TakenOffHistoryLine(kEvening + 5, "removed", "Jane@AAA",
                                                                     "keep me", ""));
  ProgramRun hidden = RunNet(b, {"export"});
  EXPECT_NE(hidden.out.find("exported 0 liner(s) and 0 withdrawal(s)"), std::string::npos);
  EXPECT_NE(LogOf(b).find("is another board's: hidden here only"), std::string::npos);

  // A's sysop takes its own liner off: withdrawn from every wall.
  WriteFileBytes(a.folder + "/LINEHIST.TXT", ReadFileBytes(a.folder + "/LINEHIST.TXT") +
                                                 TakenOffHistoryLine(kEvening + 9, "removed", "Troll",
                                                                     "take me off", ""));
  for (const std::string& name : Packets(a)) std::filesystem::remove(a.inbound + "/" + name);
  ProgramRun withdrawn = RunNet(a, {"export"});
  EXPECT_NE(withdrawn.out.find("exported 0 liner(s) and 1 withdrawal(s)"), std::string::npos);
  Toss(a, c, baseC);
  ASSERT_EQ(RunNet(c, {"import"}).code, 0);
  EXPECT_EQ(Shown(WallOf(c)), std::vector<std::string>{"Jane@AAA: keep me"});
  EXPECT_NE(ReadFileBytes(c.folder + "/LINEHIST.TXT").find("event=\"withdrawn\" author=\"Troll@AAA\""),
            std::string::npos);

  // B is no moderator: its withdrawal of A's liner is refused on C.
  std::string target = LinerMsgid({99, 1, 101, 0}, kEvening, "1", "keep me");
  NetWithdrawal forged{{99, 1, 102, 0}, WithdrawalMsgid({99, 1, 102, 0}, target), kEvening + 20, target};
  EchoTarget fromB{{99, 1, 102, 0}, {99, 1, 102, 0}, "VLTWALL", "BBB"};
  baseC.push_back(TossedMessage(WithdrawalMessage(forged, fromB)));
  // The moderator's withdrawal of a liner C has not seen yet keeps it off when it comes.
  std::string later = LinerMsgid({99, 1, 101, 0}, kEvening + 30, "1", "later");
  NetWithdrawal moderator{{99, 1, 1, 0}, WithdrawalMsgid({99, 1, 1, 0}, later), kEvening + 31, later};
  baseC.push_back(TossedMessage(WithdrawalMessage(moderator, EchoTarget{{99, 1, 1, 0}, {99, 1, 1, 0}, "VLTWALL", "HUB"})));
  WriteJam(c.jam, BuildJam(baseC));
  ProgramRun refused = RunNet(c, {"import"});
  ASSERT_EQ(refused.code, 0) << refused.err;
  EXPECT_NE(LogOf(c).find("which is neither the liner's board nor a moderator"), std::string::npos);
  EXPECT_EQ(Shown(WallOf(c)), std::vector<std::string>{"Jane@AAA: keep me"});
  Save(a, kEvening + 30, "1", "Late", "later");
  for (const std::string& name : Packets(a)) std::filesystem::remove(a.inbound + "/" + name);
  ASSERT_EQ(RunNet(a, {"export"}).code, 0);
  Toss(a, c, baseC);
  ASSERT_EQ(RunNet(c, {"import"}).code, 0);
  EXPECT_EQ(Shown(WallOf(c)), std::vector<std::string>{"Jane@AAA: keep me"});
  EXPECT_NE(LogOf(c).find("withdrawn before it came: not shown"), std::string::npos);
}

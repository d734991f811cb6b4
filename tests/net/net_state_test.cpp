// vltnet's own records: VLTNET.STA and VLTNET.IDS read back as written, and
// each cut at every length gives whole values or none (a MSGID line cut
// short is no MSGID taken); VLTNET.INI cut short reads or names its problem.
#include <gtest/gtest.h>

#include "ftn/net_config.h"
#include "vltnet/net_state.h"

namespace {

NetState SampleState() {
  NetState state;
  state.historyOffset = 123456;
  state.packetSerial = 0x6b2f2148;
  state.lastExport = "2026-12-26T02:07:03Z";
  state.lastExportCount = 2;
  state.lastImport = "2026-12-26T02:08:00Z";
  state.lastImportCount = 7;
  state.jamHighest = 41;
  state.lastTossEnd = 1798250824;
  state.lastPacket = "/var/spool/ftn/local/6b2f2148.pkt";
  state.lastError = "2026-12-26T02:09:00Z the toss command \"x\" ended with exit code 4";
  return state;
}

}  // namespace

TEST(NetStateFiles, ReadBackAsWritten) {
  NetState state = ParseNetState(NetStateText(SampleState(), "2026-12-26T02:10:00Z"));
  NetState want = SampleState();
  EXPECT_EQ(state.historyOffset, want.historyOffset);
  EXPECT_EQ(state.packetSerial, want.packetSerial);
  EXPECT_EQ(state.lastExport, want.lastExport);
  EXPECT_EQ(state.lastExportCount, want.lastExportCount);
  EXPECT_EQ(state.lastImport, want.lastImport);
  EXPECT_EQ(state.lastImportCount, want.lastImportCount);
  EXPECT_EQ(state.jamHighest, want.jamHighest);
  EXPECT_EQ(state.lastTossEnd, want.lastTossEnd);
  EXPECT_EQ(state.lastPacket, want.lastPacket);
  EXPECT_EQ(state.lastError, want.lastError);

  SeenIds ids = {{"99:1/102 0000beef", {"1234abcd", false}}, {"99:1/103 00c0ffee", {"", true}}};
  EXPECT_EQ(ParseSeenIds(SeenIdsText(ids)), ids);
}

// A damaged number that does not fit its field reads as the start value, as
// an unreadable one does, never as a number that changes at the next save
// (a toss end past the signed range came back negative, then as 0).
TEST(NetStateFiles, NumbersOutsideTheirFieldReadAsStartValues) {
  const std::string line = "2026-12-26T02:10:00Z exported_bytes=\"99999999999999999999\" "
                           "packet_serial=\"4294967296\" jam_highest=\"-1\" "
                           "last_toss_end=\"10763571777627014146\" last_export_count=\"7\"\n";
  NetState state = ParseNetState(line);
  EXPECT_EQ(state.historyOffset, 0u);
  EXPECT_EQ(state.packetSerial, 0u);
  EXPECT_EQ(state.jamHighest, 0u);
  EXPECT_EQ(state.lastTossEnd, 0);
  EXPECT_EQ(state.lastExportCount, 7u);
  NetState again = ParseNetState(NetStateText(state, "2026-12-26T02:11:00Z"));
  EXPECT_EQ(again.lastTossEnd, state.lastTossEnd);
  EXPECT_EQ(again.packetSerial, state.packetSerial);
}

TEST(NetStateFiles, CutAtEveryLengthGiveWholeValuesOrNone) {
  const std::string text = NetStateText(SampleState(), "2026-12-26T02:10:00Z");
  for (std::size_t length = 0; length < text.size(); ++length) {
    NetState state = ParseNetState(text.substr(0, length));
    EXPECT_TRUE(state.historyOffset == 0 || state.historyOffset == 123456u) << length;
    EXPECT_TRUE(state.jamHighest == 0 || state.jamHighest == 41u) << length;
    EXPECT_TRUE(state.lastTossEnd == 0 || state.lastTossEnd == 1798250824) << length;
  }
  SeenIds ids = {{"99:1/102 0000beef", {"1234abcd", false}}, {"99:1/103 00c0ffee", {"", true}}};
  const std::string idsText = SeenIdsText(ids);
  for (std::size_t length = 0; length < idsText.size(); ++length) {
    SeenIds read = ParseSeenIds(idsText.substr(0, length));
    for (const auto& [msgid, seen] : read) {
      ASSERT_TRUE(ids.count(msgid)) << "cut at " << length << ": " << msgid;
      EXPECT_EQ(seen, ids[msgid]) << length;  // a line is read whole or not at all
    }
  }
  const std::string ini = "address = 99:1/101\narea = VLTWALL\ntag = AAA\nmoderators = 99:1/1\n";
  for (std::size_t length = 0; length < ini.size(); ++length) {
    NetConfigRead read = ParseNetConfig(ini.substr(0, length));
    // A settings file cut inside its last value still reads (a sysop's text,
    // not ours): only whole lines count, each read or named.
    EXPECT_EQ(read.config.has_value(), read.problem.empty()) << length;
    if (length < ini.find("tag =")) {
      EXPECT_FALSE(read.config) << length;
    }
  }
}

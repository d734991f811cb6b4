// The JAM reader on bases made byte for byte: messages through the index with
// their subfields and texts, deleted ones left out, and every file cut at
// every length or damaged costing only the messages it touches.
#include <gtest/gtest.h>

#include "ftn/jam_base.h"
#include "ftn/le_bytes.h"
#include "tests/net/jam_fixture.h"

namespace {

JamFixture SampleBase() {
  JamFixtureMessage first{{{kJamSenderName, "Jane"}, {kJamMsgid, "99:1/101 0000abcd"},
                           {kJamKludge, "CHRS: CP437 2"}, {kJamOriginAddress, "99:1/101"}},
                          "hi all\r--- x\r",
                          0x02000000};
  JamFixtureMessage deleted{{{kJamSenderName, "Gone"}}, "old\r", 0x02000000 | kJamDeleted};
  JamFixtureMessage third{{{kJamSenderName, "Bob"}}, "", 0x02000000};
  return BuildJam({first, deleted, third}, 5);
}

JamRead Read(const JamFixture& jam) {
  return ReadJamBase(JamFiles{BytesOf(jam.headers), BytesOf(jam.texts), BytesOf(jam.index)});
}

}  // namespace

TEST(JamBase, ReadsMessagesThroughTheIndex) {
  JamRead read = Read(SampleBase());
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.baseNumber, 5u);
  ASSERT_EQ(read.messages.size(), 2u);
  const JamMessage& first = read.messages[0];
  EXPECT_EQ(first.number, 5u);
  EXPECT_EQ(first.text, "hi all\r--- x\r");
  EXPECT_EQ(JamSubfieldText(first, kJamSenderName), "Jane");
  EXPECT_EQ(JamSubfieldText(first, kJamMsgid), "99:1/101 0000abcd");
  EXPECT_EQ(JamSubfieldText(first, kJamKludge), "CHRS: CP437 2");
  EXPECT_EQ(JamSubfieldText(first, kJamOriginAddress), "99:1/101");
  EXPECT_EQ(read.messages[1].number, 7u);  // the deleted one, 6, is left out
  EXPECT_EQ(JamSubfieldText(read.messages[1], kJamSenderName), "Bob");
  EXPECT_EQ(JamSubfieldText(read.messages[1], kJamMsgid), "");
}

TEST(JamBase, AnIndexEntryWithoutHeaderIsSkipped) {
  JamFixture jam = SampleBase();
  for (int i = 0; i < 4; ++i) jam.index[20 + i] = '\xFF';  // message 7's header offset
  EXPECT_EQ(Read(jam).messages.size(), 1u);
  EXPECT_TRUE(Read(jam).problems.empty());
}

TEST(JamBase, EachFileCutAtEveryLengthCostsOnlyWhatItTouches) {
  const JamFixture whole = SampleBase();
  const JamRead wholeRead = Read(whole);
  for (int file = 0; file < 3; ++file) {
    const std::string& bytes = file == 0 ? whole.headers : file == 1 ? whole.texts : whole.index;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      JamFixture cut = whole;
      std::string& target = file == 0 ? cut.headers : file == 1 ? cut.texts : cut.index;
      target = bytes.substr(0, length);
      JamRead read = Read(cut);
      SCOPED_TRACE("file " + std::to_string(file) + " cut at " + std::to_string(length));
      EXPECT_LE(read.messages.size(), 2u);
      if (file == 0 && length < kJamBaseHeaderSize) {
        EXPECT_EQ(read.problems, std::vector<std::string>{"the .jhr has no JAM base header"});
      }
      bool indexShortened = file == 2 && length % kJamIndexEntrySize == 0;
      if (read.messages.size() < 2 && !indexShortened) {
        EXPECT_FALSE(read.problems.empty());
      }
      for (const JamMessage& message : read.messages) {  // what is read is read whole
        const JamMessage& same = wholeRead.messages[message.number == 5 ? 0 : 1];
        EXPECT_EQ(message.text, same.text);
        EXPECT_EQ(message.subfields.size(), same.subfields.size());
      }
    }
  }
}

TEST(JamBase, DamagedHeadersAreNamedByMessageNumber) {
  struct Case {
    const char* name;
    std::size_t at;      // a byte of the first message's header, from its start
    uint32_t value;
    const char* problem;
  };
  const Case cases[] = {
      {"signature", 0, 0, "message 5: no header at byte 1024 of the .jhr"},
      {"subfields past the end", 8, 0xFFFFFFF0u, "message 5: its subfields run past the end of the .jhr"},
      {"text past the end", 64, 0x7FFFFFFFu, "message 5: its text runs past the end of the .jdt"},
      {"text offset past the end", 60, 0xFFFFFFFFu, "message 5: its text runs past the end of the .jdt"},
  };
  for (const Case& c : cases) {
    JamFixture jam = SampleBase();
    std::string value;
    AppendU32LE(value, c.value);
    jam.headers.replace(kJamBaseHeaderSize + c.at, 4, value);
    JamRead read = Read(jam);
    ASSERT_FALSE(read.problems.empty()) << c.name;
    EXPECT_EQ(read.problems[0], c.problem) << c.name;
    EXPECT_EQ(read.messages.size(), 1u) << c.name;  // message 7 is read all the same
  }
  JamFixture jam = SampleBase();
  std::string huge;
  AppendU32LE(huge, 0xFFFFFFF0u);
  jam.headers.replace(kJamBaseHeaderSize + kJamMessageHeaderSize + 4, 4, huge);  // a subfield length
  EXPECT_EQ(Read(jam).problems[0], "message 5: a subfield is cut short");
}

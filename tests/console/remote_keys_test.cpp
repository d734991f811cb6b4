// The caller's key bytes as door keys, fed in every way they may arrive; what
// an unfinished sequence gives when no more bytes come.
#include "door/console/remote_keys.h"

#include <gtest/gtest.h>

#include "tests/portable/split_feed.h"

namespace {

using namespace std::string_literals;

struct RemoteCase {
  std::string in;
  std::string keys;
};

// Cursor keys in each form terminals send them, the keys the door drops whole,
// and the bytes around them untouched.
const RemoteCase kCp437Cases[] = {
    {"\x1b[A\x1b[B\x1b[C\x1b[D", "\xC8\xC9\xC9\xC8"},
    {"\x1bOA\x1bOB\x1bOC\x1bOD", "\xC8\xC9\xC9\xC8"},
    {"\0H\0P\0M\0K"s, "\xC8\xC9\xC9\xC8"},  // scan-code terminals
    {"a\x1b[1~b\x1b[4~c\x1b[3~d\x1b[2~e", "abcde"},  // Home, End, Delete, Insert
    {"\x1b[5~\x1b[6~\x1b[H\x1b[F\x1bOH\x1bOF!", "!"},
    {"\x1bOP\x1bOS\x1b[11~\x1b[15~\x1b[24~\x1b[[A!", "!"},  // F-keys, the Linux console's too
    {"\x1b[1;5C\x1b[3;2~\x1b[Z\x1b[200~!", "!"},   // with parameters, unknown: dropped
    {"\0;\0\x47!"s, "!"},                          // scan codes the door does not use
    {"\x7fx\b", "\bx\b"},                          // DEL is Backspace
    {"\x1bx", "x"},                                // ESC and a byte: the byte
    {"\x1b\x1b[D", "\xC8"},                        // the second ESC starts anew
    {"\x1b[1\r", "\r"},                            // a control byte cuts a sequence off
    {"\x1b\0K"s, "\xC8"},
    {"\xae\xbb\xfe", "\xae\xbb\xfe"},              // CP437 bytes pass as typed
    {"hello\r", "hello\r"},
};

const RemoteCase kUtf8Cases[] = {
    {"caf\xc3\xa9\r", "caf\x82\r"},
    {"\xc2\xab\xc2\xbb", "\xae\xaf"},            // « and »: the colour-code bytes
    {"\xe2\x96\x88\xe2\x82\xac!", "\xdb!"},      // █ kept, € has no CP437 byte
    {"\xf0\x9f\x98\x80!", "!"},                  // nor has an emoji
    {"\xc3\x1b[D", "\xC8"},                      // a character cut off by a key
    {"\x1b[A\x7f", "\xC8\b"},
};

// A line of either character set: what is well-formed UTF-8 is read as UTF-8,
// every other byte as CP437, never dropped. A CP437 caller's pair that happens
// to be well-formed UTF-8 (0xC3 0xA9, "├⌐") is read as the UTF-8 character.
const RemoteCase kAutoCases[] = {
    {"caf\xc3\xa9 caf\x82\r", "caf\x82 caf\x82\r"},  // é from either kind of caller
    {"\xc3" "a\xc3\x1b[D", "\xc3" "a\xc3\xC8"},         // a lead cut off by a byte or a key
    {"\xc3\xc3\xa9", "\xc3\x82"},                    // the byte cutting it off begins anew
    {"\xe2\x94x\xe2\x94\x80", "\xe2\x94x\xc4"},      // cut short, then whole (─)
    {"\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80",   // overlong, surrogate, past U+10FFFF
     "\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80"},
    {"\xae\xbb\xfe\xc0\xff", "\xae\xbb\xfe\xc0\xff"},  // bytes that start no character
    {"\xe2\x82\xac!", "!"},                           // UTF-8 CP437 lacks: dropped
    {"\xc3\0H"s, "\xc3\xC8"},                          // a scan-code key after a lead
};

void ExpectEverySplitDecodes(const RemoteCase& c, LineCharset charset) {
  for (const auto& pieces : EverySplit(c.in)) {
    RemoteKeyDecoder decoder = NewRemoteKeyDecoder(charset);
    std::string keys;
    for (std::string_view piece : pieces) RemoteKeysDecode(decoder, piece, keys);
    EXPECT_FALSE(RemoteKeyPending(decoder)) << Visible(c.in);
    EXPECT_EQ(Visible(keys), Visible(c.keys)) << "input " << Visible(c.in);
  }
}

TEST(RemoteKeys, EveryKeyDecodesAlikeUnderEverySplit) {
  for (const RemoteCase& c : kCp437Cases) ExpectEverySplitDecodes(c, LineCharset::kCp437);
}

TEST(RemoteKeys, Utf8CharactersBecomeCp437UnderEverySplit) {
  for (const RemoteCase& c : kUtf8Cases) ExpectEverySplitDecodes(c, LineCharset::kUtf8);
}

TEST(RemoteKeys, EitherCharsetLineKeepsEveryByteUnderEverySplit) {
  for (const RemoteCase& c : kAutoCases) ExpectEverySplitDecodes(c, LineCharset::kAuto);
  // The keys of a CP437 line (the cursor codes, DEL, sequences) are the same.
  for (const RemoteCase& c : kCp437Cases) ExpectEverySplitDecodes(c, LineCharset::kAuto);
}

// Left pending when the line goes quiet: what the reader's flush gives.
TEST(RemoteKeys, FlushGivesEscapeTheByteAfterItOrNothing) {
  const RemoteCase cases[] = {
      {"\x1b", "\x1b"}, {"\x1b[", "["}, {"\x1bO", "O"}, {"\x1b[1;5", ""},
      {"\0"s, "\0"s},   {"\xe2\x96", ""},
  };
  for (const RemoteCase& c : cases) {
    RemoteKeyDecoder decoder = NewRemoteKeyDecoder(LineCharset::kUtf8);
    std::string keys;
    RemoteKeysDecode(decoder, c.in, keys);
    ASSERT_TRUE(RemoteKeyPending(decoder)) << Visible(c.in);
    if (auto key = RemoteKeyFlush(decoder)) keys.push_back(static_cast<char>(*key));
    EXPECT_FALSE(RemoteKeyPending(decoder));
    EXPECT_EQ(Visible(keys), Visible(c.keys)) << "input " << Visible(c.in);
  }
}

// On a line of either character set a character cut short by the quiet is
// its CP437 bytes, one key each.
TEST(RemoteKeys, FlushOnEitherCharsetLineGivesTheHeldBytes) {
  for (std::string held : {"\xc3", "\xe2\x94", "\xf0\x9f\x98"}) {
    RemoteKeyDecoder decoder = NewRemoteKeyDecoder(LineCharset::kAuto);
    std::string keys;
    RemoteKeysDecode(decoder, held, keys);
    ASSERT_TRUE(RemoteKeyPending(decoder)) << Visible(held);
    if (auto key = RemoteKeyFlush(decoder)) keys.push_back(static_cast<char>(*key));
    while (auto key = RemoteKeyTakeReady(decoder)) keys.push_back(static_cast<char>(*key));
    EXPECT_FALSE(RemoteKeyPending(decoder));
    EXPECT_EQ(Visible(keys), Visible(held));
  }
}

// Taking a key from the held bytes takes that key's bytes and no more, so the
// keys behind it stay held; a key cut off by the end of what is held asks for
// a wait (none for a scan code), and the late flush settles it.
TEST(RemoteKeys, FromHeldTakesOneKeysBytes) {
  struct Case {
    std::string held;
    std::optional<DoorKey> key;
    std::string left;
    std::optional<uint16_t> wait;
  };
  const Case cases[] = {
      {"ab", 'a', "b", std::nullopt},
      {"\x1b[Ax", 0xC8, "x", std::nullopt},
      {"\x1b[5~x", std::nullopt, "x", std::nullopt},  // dropped whole, "x" untouched
      {"\x1b[", std::nullopt, "", 25},
      {"\0"s, std::nullopt, "", 0},
  };
  for (const Case& c : cases) {
    RemoteKeyDecoder decoder;
    HeldBytes pending;
    RoomToHold(pending) = c.held;
    RemoteKeyTake take = RemoteKeyFromHeld(decoder, LineCharset::kCp437, pending, false);
    EXPECT_EQ(take.key, c.key) << Visible(c.held);
    EXPECT_EQ(Visible(std::string(Unread(pending))), Visible(c.left));
    EXPECT_EQ(take.waitHundredths, c.wait) << Visible(c.held);
    if (!take.waitHundredths) continue;
    take = RemoteKeyFromHeld(decoder, LineCharset::kCp437, pending, true);
    EXPECT_FALSE(take.waitHundredths);
    EXPECT_FALSE(RemoteKeyPending(decoder));
  }
}

}  // namespace

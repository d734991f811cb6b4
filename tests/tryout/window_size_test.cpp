// The caller's window size read from what a telnet client sends.
#include "tryout/window_size.h"

#include <gtest/gtest.h>

#include <string>

TEST(WindowSize, OfferAndSizeAreReadAmongTheClientsOtherReplies) {
  using namespace std::string_literals;
  const std::string others = "\xFF\xFB\x18\xFF\xFA\x18\x00xterm\xFF\xF0"s + "ab";
  const struct {
    const char* name;
    std::string fromClient;
    bool offered;
    int columns;  // 0: no size
    int rows;
  } cases[] = {
      {"nothing yet", "", false, 0, 0},
      {"offers", others + "\xFF\xFB\x1F", true, 0, 0},
      {"refuses", "\xFF\xFC\x1F", false, 0, 0},
      {"offers and tells", others + "\xFF\xFB\x1F\xFF\xFA\x1F\x00\x50\x00\x19\xFF\xF0"s, true, 80, 25},
      {"a 255 in the size is doubled", "\xFF\xFA\x1F\x00\xFF\xFF\x00\x30\xFF\xF0"s, false, 255, 48},
      {"wide and tall", "\xFF\xFA\x1F\x01\x2C\x00\x64\xFF\xF0"s, false, 300, 100},
      {"the size cut short", "\xFF\xFB\x1F\xFF\xFA\x1F\x00\x50\x00"s, true, 0, 0},
      {"a size of the wrong length", "\xFF\xFA\x1F\x00\x50\x00\xFF\xF0"s, false, 0, 0},
      {"the last size counts", "\xFF\xFA\x1F\x00\x50\x00\x19\xFF\xF0\xFF\xFA\x1F\x00\x84\x00\x2B\xFF\xF0"s,
       false, 132, 43},
  };
  for (const auto& c : cases) {
    WindowSizeOffer offer = ReadWindowSizeOffer(c.fromClient);
    EXPECT_EQ(offer.offered, c.offered) << c.name;
    ASSERT_EQ(offer.size.has_value(), c.columns != 0) << c.name;
    if (!offer.size) continue;
    EXPECT_EQ(offer.size->columns, c.columns) << c.name;
    EXPECT_EQ(offer.size->rows, c.rows) << c.name;
  }
}

// The client's reply as it may arrive, cut anywhere: the size shows only once
// the whole subnegotiation is in, and the offer once its three bytes are.
TEST(WindowSize, AReplyCutAtEveryLengthIsReadOnlyWhenWhole) {
  using namespace std::string_literals;
  const std::string reply = "\xFF\xFB\x1F\xFF\xFA\x1F\x00\xFF\xFF\x00\x19\xFF\xF0"s;
  for (std::size_t cut = 0; cut <= reply.size(); ++cut) {
    WindowSizeOffer offer = ReadWindowSizeOffer(std::string_view(reply).substr(0, cut));
    EXPECT_EQ(offer.offered, cut >= 3) << cut;
    EXPECT_EQ(offer.size.has_value(), cut == reply.size()) << cut;
  }
}

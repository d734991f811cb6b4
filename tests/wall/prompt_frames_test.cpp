// The animations' frames: a few frames byte for byte (each sequence's last one
// among them), and the visible text under the colour switches of every frame.
#include "door/wall/prompt_frames.h"

#include <gtest/gtest.h>

#include "door/wall/prompt_animation.h"

namespace {

const std::string E = "\x1B[";

TEST(PromptFrames, FramesByteForByte) {
  struct Case {
    const FrameSequence& frames;
    std::size_t index;
    std::string bytes;
    bool last = false;  // the sequence's closing frame: one frame more or less shows here
  };
  const Case cases[] = {
      {SavePromptFrames(), 0, E + "0;1mW" + E + "30mANNA SAVE YER LiNER?"},
      {SavePromptFrames(), 4,
       "WA" + E + "37mN" + E + "36mN" + E + "37mA " + E + "30mSAVE YER LiNER?"},
      {SavePromptFrames(), 22, E + "30mWANNA SAVE YER LiNER" + E + "37m?" + E + "0m", true},
      {AuthorPromptFrames(), 0, E + "1;30m( )ANDLE / ( )AME / ( )NONYMOUS"},
      {AuthorPromptFrames(), 1, "(H)ANDLE / ( )AME / ( )NONYMOUS"},
      {AuthorPromptFrames(), 2, "(" + E + "0mH" + E + "1;30m)ANDLE / ( )AME / ( )NONYMOUS"},
      {AuthorPromptFrames(), 13, "( )ANDLE / ( )AME / (A)NONYMOUS" + E + "0m", true},
      {CreditsFrames(), 12,
       E + "37mG" + E + "30mLOBiX LiNER " + E + "37mVE" + E + "30mRSiON 1.0 - P" + E + "37mRE" + E +
           "30mSS ANY KEY T" + E + "37mO" + E + "30m EXiT" + E + "0m", true},
  };
  for (const Case& c : cases) {
    ASSERT_LT(c.index, c.frames.size());
    EXPECT_EQ(c.frames[c.index], c.bytes) << c.index;
    EXPECT_EQ(c.index + 1 == c.frames.size(), c.last) << c.index;
  }
}

TEST(PromptFrames, EveryFrameShowsItsText) {
  for (const std::string& frame : SavePromptFrames())
    EXPECT_EQ(VisibleText(frame), kSavePromptText);
  for (const std::string& frame : CreditsFrames()) EXPECT_EQ(VisibleText(frame), kCreditsText);
  const char* authorTexts[] = {
      "( )ANDLE / ( )AME / ( )NONYMOUS", "(H)ANDLE / ( )AME / ( )NONYMOUS",
      "(H)ANDLE / ( )AME / ( )NONYMOUS", "(H)ANDLE / (N)AME / ( )NONYMOUS",
      "(H)ANDLE / (N)AME / ( )NONYMOUS", "(H)ANDLE / (N)AME / (A)NONYMOUS",
      "(H)ANDLE / (N)AME / (A)NONYMOUS", "(H)ANDLE / (N)AME / (A)NONYMOUS",
      "(H)ANDLE / (N)AME / (A)NONYMOUS", "(H)ANDLE / (N)AME / (A)NONYMOUS",
      "( )ANDLE / (N)AME / (A)NONYMOUS", "( )ANDLE / (N)AME / (A)NONYMOUS",
      "( )ANDLE / ( )AME / (A)NONYMOUS", "( )ANDLE / ( )AME / (A)NONYMOUS",
  };
  for (std::size_t i = 0; i < 14; ++i)
    EXPECT_EQ(VisibleText(AuthorPromptFrames()[i]), authorTexts[i]) << i;
}

TEST(PromptFrames, EachSequenceStartsBoldAndEndsReset) {
  for (const FrameSequence* frames :
       {&SavePromptFrames(), &AuthorPromptFrames(), &CreditsFrames()}) {
    const std::string& first = frames->front();
    EXPECT_TRUE(first.find(E + "0;1m") != std::string::npos ||
                first.find(E + "1;30m") != std::string::npos);
    const std::string reset = E + "0m";
    EXPECT_EQ(frames->back().substr(frames->back().size() - reset.size()), reset);
  }
}

TEST(PromptFrames, FrameSendPutsTheCursorFirst) {
  EXPECT_EQ(FrameSend("ab", 30, 24), E + "24;30Hab");
}

TEST(PromptFrames, SwitchPointAtTheEndGoesAfterTheText) {
  EXPECT_EQ(BuildFrame("ab", {{0, "1"}, {2, "0"}}), E + "1mab" + E + "0m");
  EXPECT_EQ(BuildFrame("ab", {}), "ab");
  // By place whatever the table's order, two at one place as listed, and one
  // past the end never.
  EXPECT_EQ(BuildFrame("abc", {{2, "x"}, {0, "1"}, {2, "y"}, {9, "z"}}),
            E + "1mab" + E + "xm" + E + "ymc");
}

}  // namespace

// The background screen's line splitting: whole lines with CR LF, the LF after
// a CR skipped, Ctrl-Z as the end, and the same result however it is chunked.
#include "door/wall/background.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> SplitWhole(std::string_view file) {
  BackgroundSplitter splitter;
  std::vector<std::string> sends = SplitBackground(splitter, file);
  for (std::string& send : FinishBackground(splitter)) sends.push_back(send);
  return sends;
}

std::vector<std::string> SplitInTwo(std::string_view file, std::size_t at) {
  BackgroundSplitter splitter;
  std::vector<std::string> sends = SplitBackground(splitter, file.substr(0, at));
  for (std::string& send : SplitBackground(splitter, file.substr(at))) sends.push_back(send);
  for (std::string& send : FinishBackground(splitter)) sends.push_back(send);
  return sends;
}

struct Case {
  std::string name;
  std::string file;
  std::vector<std::string> sends;
};

std::vector<Case> Cases() {
  std::string longLine(300, 'x');
  return {
      {"empty file", "", {}},
      {"lines with CR LF", "\x1B[2Jone\r\ntwo\r\n", {"\x1B[2Jone\r\n", "two\r\n"}},
      {"no final line end", "one\r\ntwo", {"one\r\n", "two\r\n"}},
      {"CR alone ends a line", "a\rb\r", {"a\r\n", "b\r\n"}},
      {"LF not after CR is text", "a\nb\r\n\nc\r\n", {"a\nb\r\n", "\nc\r\n"}},
      {"only one LF is skipped", "a\r\n\n", {"a\r\n", "\n\r\n"}},
      {"empty lines", "\r\n\r\nz", {"\r\n", "\r\n", "z\r\n"}},
      {"300 characters sent whole", longLine + "\r\nnext", {longLine + "\r\n", "next\r\n"}},
      {"Ctrl-Z then SAUCE", "art\r\n\x1ASAUCE00 title\r\nmore", {"art\r\n"}},
      {"Ctrl-Z mid-line ends it",
       "ab\x1A"
       "cd\r\n",
       {"ab\r\n"}},
  };
}

TEST(BackgroundSplit, LinesAsSent) {
  for (const Case& c : Cases()) EXPECT_EQ(SplitWhole(c.file), c.sends) << c.name;
}

TEST(BackgroundSplit, ChunkBoundariesChangeNothing) {
  for (const Case& c : Cases())
    for (std::size_t at = 0; at <= c.file.size(); ++at)
      EXPECT_EQ(SplitInTwo(c.file, at), c.sends) << c.name << " split at " << at;
}

// The longest real scene lines go out whole; past the bound only the rest of
// that one line is dropped, in whatever chunks it comes.
TEST(BackgroundSplit, LinesAreWholeUpToTheBoundAndCutPastIt) {
  std::string realArt(13625, '\xDB');
  EXPECT_EQ(SplitWhole(realArt + "\r\n"), std::vector<std::string>{realArt + "\r\n"});
  std::string endless(kMaxBackgroundLine + 70000, 'x');
  std::string file = "top\r\n" + endless + "\r\nnext\r\n";
  const std::vector<std::string> expected = {
      "top\r\n", std::string(kMaxBackgroundLine, 'x') + "\r\n", "next\r\n"};
  EXPECT_EQ(SplitWhole(file), expected);
  BackgroundSplitter splitter;
  std::vector<std::string> sends;
  for (std::size_t at = 0; at < file.size(); at += 16384)
    for (std::string& send : SplitBackground(splitter, std::string_view(file).substr(at, 16384)))
      sends.push_back(send);
  EXPECT_EQ(sends, expected);
  EXPECT_TRUE(splitter.cut);
  EXPECT_LE(splitter.line.capacity(), 2 * kMaxBackgroundLine);
}

}  // namespace

// Line splitting for the background screen, fed in chunks as the file is read.
#include "wallview/background_lines.h"

#include <utility>

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1A';
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::vector<std::string> SplitBackground(BackgroundSplitter& splitter, std::string_view chunk) {
  std::vector<std::string> sends;
  for (char c : chunk) {
    if (splitter.ended) break;
    bool skipLf = splitter.afterCr && c == kLf;
    splitter.afterCr = false;
    if (skipLf) continue;
    if (c == kCtrlZ) {
      for (std::string& send : FinishBackground(splitter)) sends.push_back(std::move(send));
    } else if (c == kCr) {
      sends.push_back(splitter.line + std::string(kLineEnd));
      splitter.line.clear();
      splitter.afterCr = true;
    } else if (splitter.line.size() < kMaxBackgroundLine) {
      splitter.line.push_back(c);
    } else {
      splitter.cut = true;
    }
  }
  return sends;
}

std::vector<std::string> FinishBackground(BackgroundSplitter& splitter) {
  std::vector<std::string> sends;
  if (!splitter.line.empty()) sends.push_back(splitter.line + std::string(kLineEnd));
  splitter.line.clear();
  splitter.ended = true;
  return sends;
}

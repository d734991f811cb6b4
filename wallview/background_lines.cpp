// Line splitting for the background screen, fed in chunks as the file is read.
#include "wallview/background_lines.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1A';
constexpr std::string_view kLineEnd = "\r\n";

// Where the next CR is, from `at` on, before `end` (a Ctrl-Z, or the chunk's
// size); `end` when there is none.
std::size_t NextCr(std::string_view chunk, std::size_t at, std::size_t end) {
  std::size_t cr = chunk.substr(0, end).find(kCr, at);
  return cr == std::string_view::npos ? end : cr;
}

// A run of text joins the line, as far as the line may grow.
void AppendText(BackgroundSplitter& splitter, std::string_view text) {
  std::size_t room = kMaxBackgroundLine - std::min(splitter.line.size(), kMaxBackgroundLine);
  if (text.size() > room) splitter.cut = true;
  splitter.line.append(text.substr(0, room));
}

}  // namespace

// The text between line ends is taken as whole runs found by the library's
// searches, not byte by byte: a 100 KB screen is split in well under an
// instruction a byte.
std::vector<std::string> SplitBackground(BackgroundSplitter& splitter, std::string_view chunk) {
  std::vector<std::string> sends;
  std::size_t ctrlZ = std::min(chunk.find(kCtrlZ), chunk.size());
  std::size_t at = 0;
  while (at < chunk.size() && !splitter.ended) {
    if (splitter.afterCr) {
      splitter.afterCr = false;
      if (chunk[at] == kLf) {
        ++at;
        continue;
      }
    }
    std::size_t stop = NextCr(chunk, at, ctrlZ);
    AppendText(splitter, chunk.substr(at, stop - at));
    if (stop == chunk.size()) break;
    if (chunk[stop] == kCtrlZ) {
      for (std::string& send : FinishBackground(splitter)) sends.push_back(std::move(send));
    } else {
      sends.push_back(splitter.line + std::string(kLineEnd));
      splitter.line.clear();
      splitter.afterCr = true;
    }
    at = stop + 1;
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

// The background screen: line splitting as the file streams in, and sending
// it to the caller. Lines go out whole, however long the art makes them.
#include "door/wall/background.h"

#include <array>
#include <utility>

#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/sysop_message.h"
#include "store/data_folder.h"

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1A';
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kMissingMessage = "\xFE Error while reading LINESCRN.ANS, halting\x07 ";
constexpr std::size_t kChunkSize = 16384;

std::string BackgroundPath(const ShortString& dataPath) {
  return DataFilePath(dataPath, kBackgroundFileName).text;
}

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
    } else {
      splitter.line.push_back(c);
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

int OpenBackground(const ShortString& dataPath) {
  int fd = OpenReadOnly(BackgroundPath(dataPath));
  if (fd >= 0) return fd;
  SysopLine(kMissingMessage);
  EndProgram(1);
}

void SendBackground(DoorConsole& console, int backgroundFd, const ShortString& dataPath) {
  std::string path = BackgroundPath(dataPath);
  BackgroundSplitter splitter;
  std::array<uint8_t, kChunkSize> buffer;
  while (!splitter.ended) {
    std::size_t got = ReadSome(backgroundFd, buffer, path);
    std::string_view chunk(reinterpret_cast<const char*>(buffer.data()), got);
    std::vector<std::string> sends =
        got == 0 ? FinishBackground(splitter) : SplitBackground(splitter, chunk);
    SendEach(console, sends);
  }
}

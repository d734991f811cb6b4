// The background screen: opening it and sending it to the caller as its
// lines come off the file. Lines go out whole, however long the art makes them.
#include "door/wall/background.h"

#include <array>

#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/sysop_message.h"
#include "store/data_folder.h"

namespace {

constexpr std::string_view kMissingMessage = "\xFE Error while reading LINESCRN.ANS, halting\x07 ";
constexpr std::size_t kChunkSize = 16384;

std::string BackgroundPath(const ShortString& dataPath) {
  return DataFilePath(dataPath, kBackgroundFileName);
}

}  // namespace

int OpenBackground(const ShortString& dataPath) {
  std::string path;
  int fd = OpenDataFile(dataPath, kBackgroundFileName, false, &path);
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

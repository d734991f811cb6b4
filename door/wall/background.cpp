// The background screen: opening it and sending it to the caller as its
// lines come off the file. Lines go out whole, however long the art makes
// them, and the lines a chunk of the file completes go out as one send: a
// send per line cost a carrier check and a write on each channel per line.
#include "door/wall/background.h"

#include <array>
#include <cerrno>
#include <utility>

#include "common/exit_codes.h"
#include "system/dos_files.h"
#include "system/path_facts.h"
#include "system/shared_files.h"
#include "system/sysop_message.h"
#include "store/data_folder.h"
#include "wallview/art_charset.h"

namespace {

constexpr std::string_view kMissingMessage = "\xFE Error while reading LINESCRN.ANS, halting\x07 ";
constexpr std::string_view kCutLineMessage =
    "\xFE LINESCRN.ANS: a line longer than 1048576 bytes, the rest of it not sent";
constexpr std::string_view kUtf8ArtMessage =
    "\xFE LINESCRN.ANS is UTF-8 art: sent as its code page 437 characters";

std::string BackgroundPath(const ShortString& dataPath) {
  return DataFilePath(dataPath, kBackgroundFileName);
}

// Reads the open file from its start, as far as it takes to know whether it
// is UTF-8 art. Where the art ends, for the conversion; kNoPosition when it
// is CP437 art.
uint64_t Utf8ArtEnd(int fd, const std::string& path) {
  ArtCharsetCheck check;
  // Small reads: CP437 art is known a little past its first broken
  // character, and every byte read until then is checked one by one.
  std::array<uint8_t, 4096> buffer;
  uint64_t offset = 0;
  while (!ArtCharsetKnown(check)) {
    std::size_t got = ReadSomeAt(fd, buffer, offset, path, path);
    if (got == 0) break;
    offset += got;
    CheckArtChunk(check, std::string_view(reinterpret_cast<const char*>(buffer.data()), got));
  }
  return IsUtf8Art(check) ? ArtEnd(check) : kNoPosition;
}

}  // namespace

BackgroundOpen OpenBackgroundFile(const ShortString& dataPath) {
  BackgroundOpen open;
  open.fd = OpenDataFile(dataPath, kBackgroundFileName, false, &open.path);
  if (open.fd < 0) open.error = errno;
  return open;
}

int OpenBackground(const ShortString& dataPath) {
  BackgroundOpen open = OpenBackgroundFile(dataPath);
  if (open.fd >= 0) return open.fd;
  FailWithDetail(kMissingMessage,
                 "tried " + FullPath(open.path) + ": " + SharedFileErrorText(open.error),
                 kExitMissingFile);
}

void SendBackground(DoorConsole& console, int backgroundFd, const ShortString& dataPath) {
  std::string path = BackgroundPath(dataPath);
  ArtToCp437 converter;
  converter.artEnd = Utf8ArtEnd(backgroundFd, path);
  bool utf8 = converter.artEnd != kNoPosition;
  if (utf8) SysopLine(kUtf8ArtMessage);
  BackgroundSplitter splitter;
  bool toldCut = false;
  std::array<uint8_t, kBackgroundChunkSize> buffer;
  uint64_t offset = 0;
  while (!splitter.ended) {
    std::size_t got = ReadSomeAt(backgroundFd, buffer, offset, path, path);
    offset += got;
    std::string_view chunk(reinterpret_cast<const char*>(buffer.data()), got);
    std::string converted;
    if (utf8) {
      converted = got == 0 ? FinishArt(converter) : ConvertArtChunk(converter, chunk);
      chunk = converted;
    }
    std::vector<std::string> sends = SplitBackground(splitter, chunk);
    if (got == 0) {
      for (std::string& send : FinishBackground(splitter)) sends.push_back(std::move(send));
    }
    SendJoined(console, sends);
    if (splitter.cut && !toldCut) SysopLine(kCutLineMessage);
    toldCut = splitter.cut;
  }
}

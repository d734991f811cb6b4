// LINESCRN.ANS as any bytes: split into lines in chunks cut anywhere, and
// sent whole by SendBackground from a file to a local caller's screen (UTF-8
// art as its CP437 characters, as the door reads its own open file).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "door/wall/background.h"
#include "fuzz/fuzz_input.h"
#include "wallview/art_charset.h"

namespace {

std::string Joined(const std::vector<std::string>& sends) {
  std::string all;
  for (const std::string& send : sends) all += send;
  return all;
}

std::string SplitInChunks(std::string_view file, const std::string& cuts) {
  BackgroundSplitter splitter;
  std::string sent;
  std::size_t at = 0;
  for (unsigned char cut : cuts) {
    std::size_t length = std::min<std::size_t>(cut, file.size() - at);
    sent += Joined(SplitBackground(splitter, file.substr(at, length)));
    at += length;
  }
  sent += Joined(SplitBackground(splitter, file.substr(at)));
  sent += Joined(FinishBackground(splitter));
  return sent;
}

std::string SplitWhole(std::string_view file) {
  BackgroundSplitter whole;
  std::string sent = Joined(SplitBackground(whole, file));
  return sent + Joined(FinishBackground(whole));
}

std::string FileContent(int fd) {
  std::string content;
  char buffer[4096];
  ssize_t n;
  lseek(fd, 0, SEEK_SET);
  while ((n = read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, n);
  return content;
}

// A local call whose keyboard stays open and silent, so the carrier watch
// lets every send through; the sysop's screen is a file read back after.
std::string SentByDoor(std::string_view file) {
  int background = memfd_create("background", 0);
  int screen = memfd_create("screen", 0);
  int keys[2];
  if (background < 0 || screen < 0 || pipe(keys) != 0) std::abort();
  Require(write(background, file.data(), file.size()) == static_cast<ssize_t>(file.size()),
          "background written");
  lseek(background, 0, SEEK_SET);
  DoorConsole console;
  console.call.localMode = true;
  OpenSysopConsole(console.screen, screen);
  OpenSysopKeyboard(console.keyboard, keys[0], TypedText::kCp437);
  SendBackground(console, background, ShortString{});
  std::string shown = FileContent(screen);
  for (int fd : {background, screen, keys[0], keys[1]}) close(fd);
  return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  std::string cuts = TakeBytes(in, TakeByte(in) % 16);
  std::string file = TakeRest(in);
  Require(SplitInChunks(file, cuts) == SplitWhole(file), "chunk boundaries change nothing");
  Require(SentByDoor(file) == SplitWhole(ArtAsCp437(file)),
          "the door sends what the splitter gives of the art in CP437");
  return 0;
}

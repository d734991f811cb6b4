// Every reader of a fixed-size record against its file cut at every length
// from 0 to the record's size: each short length ends the program with the
// short-record report and exit code 100, the whole record is taken, and none
// crashes or hangs.
//
// Each cut runs in a forked child of this test: the readers end the program
// on a short file, and a fork costs well under a millisecond where starting
// the built door costs tens, so all 15,700 cuts stay within seconds. Each
// reader's lengths are dealt to a few shards so CTest runs them side by side.
// The wall file's reader has the same test beside its store tests.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

#include "common/liner_config.h"
#include "door/console/door_startup.h"
#include "door/console/ra_drop_files.h"
#include "setup/config_file.h"
#include "store/config_load.h"
#include "tests/support/board_files.h"
#include "tests/support/child_run.h"

namespace {

constexpr int kShortRecordCode = 100;
constexpr unsigned kChildSeconds = 10;  // a hung reader fails its cut instead of the whole run
constexpr std::size_t kShards = 8;

// The report's message line, then the full path tried and the record's size.
std::string ShortRecordReport(const std::string& path, const std::string& fileName,
                              std::size_t recordSize) {
  return "\xFE " + fileName + ": Disk read error (file shorter than its record)\r\n  tried " +
         path + ": shorter than " + std::to_string(recordSize) + " bytes\r\n";
}

std::string ConfigBytes() {
  const ConfigRecord record = DefaultConfig();
  return std::string(record.bytes.begin(), record.bytes.end());
}

// A board folder with whole files, the door's folder and the host's in one.
struct Board {
  std::string folder = MakeTempFolder("truncation");
  Board() {
    WriteDropFiles(folder, 38400, "Jane Caller", "JaneDoe");
    WriteFileBytes(folder + "/VLTLINER.CFG", ConfigBytes());
  }
};

void DoorLoadsConfig(const Board& board) {
  if (chdir(board.folder.c_str()) != 0) _exit(90);
  int fd = -1;
  LoadConfig(&fd);
  _exit(fd >= 0 ? 0 : 91);
}

void SetupLoadsConfig(const Board& board) {
  if (chdir(board.folder.c_str()) != 0) _exit(90);
  ConfigRecord record;
  _exit(OpenOrCreateConfig(record) >= 0 ? 0 : 91);
}

// The door's start with both drop files in the folder "RA" names, on a line
// that is really open, so a whole record carries on to the line check and back.
void DoorReadsDropFiles(const Board& board) {
  int line[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, line) != 0) _exit(90);
  setenv("RA", (board.folder + "/").c_str(), 1);
  DoorCommandLine commandLine;
  commandLine.options.parameter = std::to_string(line[0]);
  DoorConsole console;
  StartDoor(console, commandLine);
  _exit(console.call.userHandle.text == "JaneDoe" ? 0 : 91);
}

struct Reader {
  const char* name;
  std::string fileName;
  std::size_t recordSize;
  std::function<void(const Board&)> read;
};

void PrintTo(const Reader& reader, std::ostream* out) {
  *out << reader.fileName;
}

class TruncatedRecord : public ::testing::TestWithParam<std::tuple<Reader, std::size_t>> {};

TEST_P(TruncatedRecord, EveryShortLengthIsAShortRecordReport) {
  // Named apart, not as a structured binding, so that clang 14 lets the
  // child's lambda capture it.
  const Reader& reader = std::get<0>(GetParam());
  const std::size_t shard = std::get<1>(GetParam());
  Board board;
  const std::string path = board.folder + "/" + reader.fileName;
  const std::string whole = ReadFileBytes(path);
  ASSERT_EQ(whole.size(), reader.recordSize);
  const std::string report = ShortRecordReport(path, reader.fileName, reader.recordSize);
  for (std::size_t length = shard; length <= reader.recordSize; length += kShards) {
    WriteFileBytes(path, whole.substr(0, length));
    ChildResult child = RunInChild([&] {
      alarm(kChildSeconds);
      reader.read(board);
    });
    if (length == reader.recordSize) {
      EXPECT_EQ(child.exitCode, 0) << "whole record: " << child.output;
      EXPECT_EQ(child.output, "");
    } else {
      ASSERT_EQ(child.exitCode, kShortRecordCode) << "cut at " << length << ": " << child.output;
      ASSERT_EQ(child.output, report) << "cut at " << length;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, TruncatedRecord,
    ::testing::Combine(
        ::testing::Values(
            Reader{"DoorConfig", "VLTLINER.CFG", kConfigRecordSize, DoorLoadsConfig},
            Reader{"SetupConfig", "VLTLINER.CFG", kConfigRecordSize, SetupLoadsConfig},
            Reader{"ExitInfo", "EXITINFO.BBS", kExitInfoRecordSize, DoorReadsDropFiles},
            Reader{"UserOn", "USERON.BBS", kUserOnRecordSize, DoorReadsDropFiles}),
        ::testing::Range<std::size_t>(0, kShards)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" +
             std::to_string(std::get<1>(info.param));
    });

}  // namespace

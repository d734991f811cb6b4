// Every reader of a fixed-size record against its file cut at every length
// from 0 to the record's size: each short length is the short-record report
// with exit code 100, the whole record is taken, and none crashes or hangs.
//
// The readers run in this process: each returns what it read, and its exit
// (the thin wrapper a program calls) runs inside a start-up trial, which
// hands over the report and exit code it would have ended with instead of
// ending anything. The built programs' own words and codes for a short file
// are pinned by the start-failure table and vltsetup's end-to-end test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "common/liner_config.h"
#include "door/console/drop_file_read.h"
#include "door/console/ra_drop_files.h"
#include "portable/start_trial.h"
#include "setup/config_file.h"
#include "store/config_load.h"
#include "store/data_folder.h"
#include "store/wall_file.h"
#include "tests/support/board_files.h"

namespace {

constexpr int kShortRecordCode = 100;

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

// A board folder with whole files, the door's folder, the data folder and the
// host's in one; the readers run with it as the current folder.
struct Board {
  std::string folder = MakeTempFolder("truncation");
  Board() {
    WriteDropFiles(folder, 38400, "Jane Caller", "JaneDoe");
    WriteFileBytes(folder + "/VLTLINER.CFG", ConfigBytes());
    WriteFileBytes(folder + "/LINEDATA.DAT",
                   WallBytes({{"first liner", "Ann"}, {"second liner", "Bob"}}));
  }
};

// Each reader's read and exit as its program calls them; true when the whole
// record came through as it should.
bool DoorReadsConfig(const Board&) {
  return ConfigOrExit(ReadDoorConfig()).maxNameLength > 0;
}

bool SetupReadsConfig(const Board&) {
  ConfigRecord record;
  ReadOrCreateConfig(record);
  return record.bytes == DefaultConfig().bytes;
}

bool DoorReadsExitInfo(const Board& board) {
  RecordRead read = ReadDropFileRecordFile(board.folder + "/", "EXITINFO.BBS", kExitInfoRecordSize);
  DropFileRecordOrExit(read, "EXITINFO.BBS");
  ExitInfoFields fields =
      ParseExitInfo(std::span<const uint8_t, kExitInfoRecordSize>(read.bytes.data(),
                                                                   kExitInfoRecordSize));
  return fields.baud == 38400 && fields.userName.text == "Jane Caller";
}

bool DoorReadsUserOn(const Board& board) {
  RecordRead read = ReadDropFileRecordFile(board.folder + "/", "USERON.BBS", kUserOnRecordSize);
  DropFileRecordOrExit(read, "USERON.BBS");
  return ParseUserOnHandle(std::span<const uint8_t, kUserOnRecordSize>(
                               read.bytes.data(), kUserOnRecordSize))
             .text == "JaneDoe";
}

// The door's opening of the wall; a cut file must not be left open.
bool DoorOpensWall(const Board&) {
  int fd = -1;
  LinerWall wall = OpenWall(ParseConfig(DefaultConfig()).dataPath, &fd);
  bool whole = fd >= 0 && wall.slots[1].author.text == "Bob";
  if (fd >= 0) close(fd);
  return whole;
}

struct Reader {
  const char* name;
  std::string fileName;
  std::size_t recordSize;
  std::function<bool(const Board&)> read;
};

void PrintTo(const Reader& reader, std::ostream* out) {
  *out << reader.name;
}

struct Outcome {
  bool whole = false;
  std::optional<StartFailure> failure;  // what the exit would have said and ended with
};

Outcome ReadInTrial(const Reader& reader, const Board& board) {
  Outcome outcome;
  OpenStartTrial();
  try {
    outcome.whole = reader.read(board);
  } catch (const StartFailure& failure) {
    outcome.failure = failure;
  }
  CloseStartTrial();
  return outcome;
}

// The descriptors open in this process, to see that no cut leaves one behind.
int OpenDescriptors() {
  int open = 0;
  for (int fd = 0; fd < 1024; ++fd) open += fcntl(fd, F_GETFD) != -1;
  return open;
}

class TruncatedRecord : public ::testing::TestWithParam<Reader> {
 protected:
  void SetUp() override {
    ASSERT_NE(getcwd(startFolder_, sizeof startFolder_), nullptr);
    ASSERT_EQ(chdir(board_.folder.c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(startFolder_), 0); }
  Board board_;

 private:
  char startFolder_[4096] = {};
};

TEST_P(TruncatedRecord, EveryShortLengthIsAShortRecordReport) {
  const Reader& reader = GetParam();
  const std::string path = board_.folder + "/" + reader.fileName;
  const std::string whole = ReadFileBytes(path);
  ASSERT_EQ(whole.size(), reader.recordSize);
  const std::string report = ShortRecordReport(path, reader.fileName, reader.recordSize);
  const int descriptors = OpenDescriptors();
  // Cut from the end, one byte at a time: a file rewritten from empty each
  // time costs a flush of its blocks on close on some file systems.
  for (std::size_t length = reader.recordSize + 1; length-- > 0;) {
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(length)), 0);
    Outcome outcome = ReadInTrial(reader, board_);
    if (length == reader.recordSize) {
      EXPECT_FALSE(outcome.failure) << "whole record: " << outcome.failure->message;
      EXPECT_TRUE(outcome.whole);
    } else {
      ASSERT_TRUE(outcome.failure) << "cut at " << length << " was taken";
      const StartFailure& failure = *outcome.failure;
      ASSERT_EQ(failure.code, kShortRecordCode) << "cut at " << length << ": " << failure.message;
      ASSERT_EQ(failure.message + "\r\n  " + failure.detail + "\r\n", report)
          << "cut at " << length;
    }
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, TruncatedRecord,
    ::testing::Values(
        Reader{"DoorConfig", "VLTLINER.CFG", kConfigRecordSize, DoorReadsConfig},
        Reader{"SetupConfig", "VLTLINER.CFG", kConfigRecordSize, SetupReadsConfig},
        Reader{"ExitInfo", "EXITINFO.BBS", kExitInfoRecordSize, DoorReadsExitInfo},
        Reader{"UserOn", "USERON.BBS", kUserOnRecordSize, DoorReadsUserOn},
        Reader{"Wall", "LINEDATA.DAT", kWallRecordSize, DoorOpensWall}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The backup archive: what BuildArchive writes Debian's tar reads back, what
// tar writes ReadArchive reads, and every damaged or foreign archive is
// refused whole.
#include "vltwall/backup_archive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/board_files.h"
#include "tests/support/door_process.h"

namespace {

const std::vector<ArchiveMember> kMembers = {
    {"LINEDATA.DAT", std::string(10240, '\x01')},
    {"LINEHIST.TXT", "a line\n"},
    {"EMPTY", ""},
    {"LINESCRN.ANS", std::string(512, 'x')},  // exactly one block: no padding
};

std::string RunShell(const std::string& folder, const std::string& command) {
  ProgramRun run = RunProgramToEnd("/bin/sh", {"-c", command}, folder, 20000);
  EXPECT_EQ(run.code, 0) << command << ": " << run.err;
  return run.out;
}

// The archive with its first header's checksum made right again after a
// test edited that header.
std::string Resummed(std::string archive) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < 512; ++i)
    sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(archive[i]);
  char field[8];
  std::snprintf(field, sizeof field, "%06o", sum);
  archive.replace(148, 7, std::string(field, 6) + '\0');
  return archive;
}

}  // namespace

TEST(BackupArchive, DebiansTarReadsWhatIsBuiltAndIsReadBack) {
  std::string folder = MakeTempFolder("archive");
  WriteFileBytes(folder + "/backup.tar", BuildArchive(kMembers, 1766664000  /* 2025-12-25 12:00 UTC */));
  EXPECT_EQ(RunShell(folder, "tar -tf backup.tar"), "LINEDATA.DAT\nLINEHIST.TXT\nEMPTY\nLINESCRN.ANS\n");
  EXPECT_EQ(RunShell(folder, "tar -xOf backup.tar LINEHIST.TXT"), "a line\n");
  EXPECT_NE(RunShell(folder, "tar -tvf backup.tar").find("2025-12-25"), std::string::npos);

  // And the other way: tar's own ustar archive of two files.
  WriteFileBytes(folder + "/LINEHIST.TXT", "from tar\n");
  WriteFileBytes(folder + "/LINEDATA.DAT", std::string(10240, 'w'));
  RunShell(folder, "tar --format=ustar -cf own.tar LINEHIST.TXT LINEDATA.DAT");
  ArchiveRead read = ReadArchive(ReadFileBytes(folder + "/own.tar"));
  ASSERT_EQ(read.problem, "");
  ASSERT_EQ(read.members.size(), 2u);
  EXPECT_EQ(read.members[0].name, "LINEHIST.TXT");
  EXPECT_EQ(read.members[0].bytes, "from tar\n");
  EXPECT_EQ(read.members[1].bytes, std::string(10240, 'w'));
}

TEST(BackupArchive, EveryCutOfAnArchiveIsRefusedWhole) {
  std::string archive = BuildArchive(kMembers, 0);
  ArchiveRead whole = ReadArchive(archive);
  ASSERT_EQ(whole.problem, "");
  ASSERT_EQ(whole.members.size(), kMembers.size());
  for (std::size_t i = 0; i < kMembers.size(); ++i) EXPECT_EQ(whole.members[i].bytes, kMembers[i].bytes);
  // Each cut shorter than the last member's end: the first end block may be
  // all that is missing, which tar itself accepts too.
  std::size_t lastMemberEnd = archive.size() - 1024;
  for (std::size_t length = 0; length < lastMemberEnd + 512; ++length) {
    ArchiveRead cut = ReadArchive(std::string_view(archive).substr(0, length));
    EXPECT_NE(cut.problem, "") << "cut at " << length;
    EXPECT_TRUE(cut.members.empty()) << "cut at " << length;
  }
}

TEST(BackupArchive, DamagedOrForeignEntriesAreRefused) {
  std::string good = BuildArchive({{"LINEHIST.TXT", "x\n"}}, 0);
  struct Case {
    const char* name;
    std::string archive;
    std::string problem;  // a part of it
  };
  std::string badSum = good;
  badSum[0] = 'M';
  std::string folderName = good;
  folderName.replace(0, 16, std::string("../LINEDATA.DAT\0", 16));
  std::string directory = good;
  directory[156] = '5';
  std::string huge = good;
  huge.replace(124, 12, std::string("77777777777\0", 12));
  std::string notOctal = good;
  notOctal.replace(124, 12, std::string("0000000009x\0", 12));
  const Case cases[] = {
      {"a checksum that fails", badSum, "checksum does not match"},
      {"a name with a folder", Resummed(folderName), "no plain file name"},
      {"a folder entry", Resummed(directory), "no plain file"},
      {"a size past the archive", Resummed(huge), "cut short"},
      {"a size that is no number", Resummed(notOctal), "has no size"},
      {"text that is no archive", std::string(2048, 'A'), "no tar header"},
  };
  for (const Case& c : cases) {
    ArchiveRead read = ReadArchive(c.archive);
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.name << ": " << read.problem;
    EXPECT_TRUE(read.members.empty()) << c.name;
  }
}

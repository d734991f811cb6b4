// DOS-named files: paths, the case-blind fallback, whole-record reads and the
// report that ends the program, the atomic rewrite, and the shared lock.
#include "system/dos_files.h"
#include "system/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "system/sysop_message.h"
#include "test_folder.h"

namespace {

struct PathCase {
  std::string_view dos;
  std::string_view native;
};

// Only backslashes change: case stays as written, and a slash followed by a backslash becomes two
// slashes, not one.
const PathCase kPaths[] = {
    {"", ""},
    {"VLTLINER.CFG", "VLTLINER.CFG"},
    {"\\bbs\\ra\\EXITINFO.BBS", "/bbs/ra/EXITINFO.BBS"},
    {"/bbs/liner\\LINEDATA.DAT", "/bbs/liner/LINEDATA.DAT"},
    {"/bbs/ra/\\USERON.BBS", "/bbs/ra//USERON.BBS"},
    {"\\", "/"},
};

TEST(NativePath, BackslashesBecomeSlashes) {
  for (const PathCase& c : kPaths) EXPECT_EQ(NativePath(c.dos), c.native) << c.dos;
}

class DosFiles : public TestFolder {
 protected:
  // Joining with a backslash sends each name through the DOS conversion as well, while the
  // expected values use the native Path().
  std::string DosPath(std::string_view name) const { return folder_ + "\\" + std::string(name); }
};

TEST_F(DosFiles, ResolveFindsAFileThatDiffersOnlyInCase) {
  Make("linedata.dat", "x");
  EXPECT_EQ(ResolveExistingPath(DosPath("LINEDATA.DAT")), Path("linedata.dat"));
  EXPECT_EQ(ResolveExistingPath(DosPath("LineData.Dat")), Path("linedata.dat"));
  // With no match in any case, the name comes back as it was written, so a caller can still report
  // or create it.
  EXPECT_EQ(ResolveExistingPath(DosPath("MISSING.DAT")), Path("MISSING.DAT"));
}

// Both spellings exist side by side here, so a case-blind match taken before the exact one would
// return the wrong file for one of the two names.
TEST_F(DosFiles, ResolvePrefersTheExactName) {
  Make("LINESCRN.ANS", "upper");
  Make("linescrn.ans", "lower");
  EXPECT_EQ(ResolveExistingPath(DosPath("LINESCRN.ANS")), Path("LINESCRN.ANS"));
  EXPECT_EQ(ResolveExistingPath(DosPath("linescrn.ans")), Path("linescrn.ans"));
}

TEST_F(DosFiles, ResolveIgnoresCaseInTheLastComponentOnly) {
  ASSERT_EQ(mkdir(Path("Sub").c_str(), 0755), 0);
  int fd = open((Path("Sub") + "/file.dat").c_str(), O_WRONLY | O_CREAT, 0644);
  close(fd);
  EXPECT_EQ(ResolveExistingPath(DosPath("Sub\\FILE.DAT")), Path("Sub/file.dat"));
  // The folder exists only as "Sub", so "SUB" is not matched and the whole path comes back
  // unchanged, file name included.
  EXPECT_EQ(ResolveExistingPath(DosPath("SUB\\FILE.DAT")), Path("SUB/FILE.DAT"));
  unlink((Path("Sub") + "/file.dat").c_str());
}

// The name is looked up once for both the case-blind match and the link walk:
// each case pins the path found and where the links end.
TEST_F(DosFiles, ResolveFileAndLinksAgreesWithTheTwoStepsApart) {
  Make("linedata.dat", "x");
  Make("target", "t");
  ASSERT_EQ(symlink("target", Path("linkname").c_str()), 0);
  ASSERT_EQ(symlink("loop", Path("loop").c_str()), 0);
  struct Case {
    std::string_view dos;
    std::string_view found;
    std::string_view resolved;
    int err;
  };
  // The two link names tell the outputs apart: found is the directory entry that matched, resolved
  // is where its links end. The self-referring link still has a found path, but fails with ELOOP.
  const Case cases[] = {
      {"linedata.dat", "linedata.dat", "linedata.dat", 0},
      {"LINEDATA.DAT", "linedata.dat", "linedata.dat", 0},
      {"MISSING.DAT", "MISSING.DAT", "MISSING.DAT", 0},
      {"linkname", "linkname", "target", 0},
      {"LINKNAME", "linkname", "target", 0},
      {"loop", "loop", "", ELOOP},
  };
  for (const Case& c : cases) {
    std::string found;
    std::string resolved;
    int err = ResolveFileAndLinks(DosPath(c.dos), &found, &resolved);
    EXPECT_EQ(err, c.err) << c.dos;
    EXPECT_EQ(found, Path(c.found)) << c.dos;
    // After an error the resolved path must be empty, so a caller can't go on with a half-followed
    // link.
    std::string expected = c.err == 0 ? Path(c.resolved) : std::string();
    EXPECT_EQ(resolved, expected) << c.dos;
  }
  // The old text shows that an empty name overwrites the output instead of leaving it alone.
  std::string found = "stale";
  std::string resolved;
  EXPECT_EQ(ResolveFileAndLinks("", &found, &resolved), 0);
  EXPECT_EQ(found, "");
  EXPECT_EQ(resolved, "");
  unlink(Path("linkname").c_str());
  unlink(Path("loop").c_str());
}

TEST_F(DosFiles, OpenReadWriteRefusesFoldersAndMissingFiles) {
  EXPECT_EQ(OpenReadWrite(folder_), -1);
  EXPECT_EQ(OpenReadOnly(folder_), -1);
  EXPECT_EQ(OpenReadOnly(DosPath("NOPE.DAT")), -1);
  EXPECT_EQ(OpenReadWrite(DosPath("NOPE.DAT")), -1);
  Make("exitinfo.bbs", "x");
  int fd = OpenReadWrite(DosPath("EXITINFO.BBS"));
  EXPECT_GE(fd, 0);
  // Close-on-exec keeps the descriptor from passing to a program started later.
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  close(fd);
}

// Root may write any file, so permission cases run as an unprivileged user
// in a child when the tests run as root (as CI does).
void BecomeUnprivileged() {
  if (geteuid() != 0) return;
  // The group goes first, because a process that has given up root may no longer change it. A
  // failed drop exits with a code the tests don't expect, so a case can't pass while still running
  // as root.
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
}

TEST_F(DosFiles, OpenReadWriteRefusesAReadOnlyFile) {
  Make("USERON.BBS", "x", 0444);
  // The folder is opened up so that the other user can reach the file and only the file's own mode
  // decides. Exit code 1 means the write open succeeded, 2 that even the read-only open failed.
  chmod(folder_.c_str(), 0777);
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        if (OpenReadWrite(DosPath("USERON.BBS")) != -1) _exit(1);
        _exit(OpenReadOnly(DosPath("USERON.BBS")) >= 0 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(DosFiles, RecordIsReadFromTheStart) {
  Make("REC.DAT", "0123456789");
  int fd = OpenReadWrite(DosPath("REC.DAT"));
  ASSERT_GE(fd, 0);
  // From offset 7 only "789" would be left, so getting all ten bytes shows that the read goes back
  // to the start.
  lseek(fd, 7, SEEK_SET);
  RecordRead read = ReadOpenRecord(fd, 10, DosPath("REC.DAT"));
  EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "0123456789");
  EXPECT_FALSE(read.cutShort);
  close(fd);
}

// A file of 5 bytes against a 10240-byte record gives its real length but no bytes, so a partial
// record can't be taken for a whole one. The exit runs in a child, since it ends the process.
TEST_F(DosFiles, ShortRecordIsToldAndItsExitEndsWithCode100AndTheReport) {
  Make("LINEDATA.DAT", "short");
  RecordRead read = ReadRecordFile(DosPath("LINEDATA.DAT"), 10240, RecordOpen::kReadWrite,
                                   "LINEDATA.DAT");
  EXPECT_TRUE(read.cutShort);
  EXPECT_EQ(read.length, 5u);
  EXPECT_TRUE(read.bytes.empty());
  EXPECT_EQ(read.problem, read.path + " is 5 bytes long, shorter than its 10240-byte record");
  EXPECT_EXIT(
      {
        SetSysopMessageTarget(2, false);
        ShortRecordExit("LINEDATA.DAT", read.path, read.recordSize);
      },
      ::testing::ExitedWithCode(100),
      "^\xFE LINEDATA.DAT: Disk read error \\(file shorter than its record\\)\r\n"
      "  tried /[^\r]*/LINEDATA.DAT: shorter than 10240 bytes\r\n$");
}

// The record's report names the file the case-blind look opened, and a
// missing one as the name was written.
TEST_F(DosFiles, RecordReadNamesThePathItOpened) {
  Make("linedata.dat", "short");
  RecordRead found = ReadRecordFile(DosPath("LINEDATA.DAT"), 10240);
  // The file is far too short for its record, yet openError stays 0: that field tells only whether
  // the open worked.
  EXPECT_EQ(found.openError, 0);
  EXPECT_EQ(found.path, Path("linedata.dat"));
  RecordRead missing = ReadRecordFile(DosPath("USERON.BBS"), 214);
  EXPECT_EQ(missing.openError, ENOENT);
  EXPECT_EQ(missing.path, Path("USERON.BBS"));
}

// The record read on an open file tells a failed read; the programs' exits
// end with its errno and the report.
TEST_F(DosFiles, FailedReadIsToldAndEndsWithItsErrno) {
  // Descriptor -1 makes the read itself fail with EBADF, which must not be mistaken for a short
  // file.
  RecordRead read = ReadOpenRecord(-1, 4, "VLTLINER.CFG");
  EXPECT_EQ(read.readError, EBADF);
  EXPECT_FALSE(read.cutShort);
  EXPECT_TRUE(read.bytes.empty());
  EXPECT_EQ(read.problem, "VLTLINER.CFG: Bad file descriptor");
  // The read was given a bare file name, but the report has to show an absolute path, so the sysop
  // can see which folder was tried.
  EXPECT_EXIT(
      {
        SetSysopMessageTarget(2, false);
        IoErrorExit("VLTLINER.CFG", read.path, read.readError);
      },
      ::testing::ExitedWithCode(EBADF),
      "^\xFE VLTLINER.CFG: Bad file descriptor\r\n  tried /[^\r]*/VLTLINER.CFG\r\n$");
}

// Passing errno 0 straight on as the exit code would look like success to the host, so EIO stands
// in for it.
TEST(IoErrorExit, ZeroErrnoStillEndsWithAnError) {
  EXPECT_EXIT(
      {
        SetSysopMessageTarget(2, false);
        IoErrorExit("X.DAT", "X.DAT", 0);
      },
      ::testing::ExitedWithCode(EIO), "X.DAT");
}

TEST_F(DosFiles, ReplaceKeepsPermissionsAndLeavesNoTemporary) {
  Make("linedata.dat", "old content", 0640);
  const uint8_t fresh[] = {'n', 'e', 'w', 0, 255};
  ReplaceFile(DosPath("LINEDATA.DAT"), fresh);  // the existing lower-case file is the one replaced
  // The explicit length of 5 keeps the zero byte and the 255 after it in the comparison; a plain C
  // string would stop at "new".
  EXPECT_EQ(Content("linedata.dat"), std::string("new\0\xff", 5));
  EXPECT_EQ(Mode("linedata.dat"), 0640u);
  // A single entry rules out both a leftover temporary and a second file under the upper-case
  // name.
  EXPECT_EQ(Entries(), std::vector<std::string>{"linedata.dat"});
}

TEST_F(DosFiles, ReplaceCreatesANewFileUnderTheUmask) {
  // The umask makes the expected mode certain: 0666 without the bits of 027 is 0640. It belongs to
  // the whole process, so it is put back before the checks.
  mode_t old = umask(027);
  const uint8_t bytes[] = {1, 2, 3};
  ReplaceFile(DosPath("VLTLINER.CFG"), bytes);
  umask(old);
  EXPECT_EQ(Content("VLTLINER.CFG"), "\x01\x02\x03");
  EXPECT_EQ(Mode("VLTLINER.CFG"), 0640u);
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(DosFiles, ReplaceRefusesAFileThisUserMayNotWrite) {
  Make("VLTLINER.CFG", "keep me", 0444);
  // In a folder open to all, a rename over the file would succeed despite its 0444 mode. The
  // refusal must therefore come from checking the file's own permissions.
  chmod(folder_.c_str(), 0777);
  const uint8_t bytes[] = {'x'};
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        SetSysopMessageTarget(2, false);
        ReplaceFile(DosPath("VLTLINER.CFG"), bytes);
        _exit(0);
      },
      ::testing::ExitedWithCode(EACCES), "VLTLINER.CFG");
  // The child worked on the same folder, so the parent can check here that the old content
  // survived and no temporary was left.
  EXPECT_EQ(Content("VLTLINER.CFG"), "keep me");
  EXPECT_EQ(Entries().size(), 1u);
}

// Two door folders whose VLTLINER.CFG are the sysop's own links to one file:
// a save writes the file the link leads to and the link stays a link.
TEST_F(DosFiles, ReplaceSavesThroughAnOwnLink) {
  mkdir(Path("Sub").c_str(), 0755);
  Make("Sub/shared.cfg", "old", 0640);
  ASSERT_EQ(symlink("Sub/shared.cfg", Path("VLTLINER.CFG").c_str()), 0);
  const uint8_t bytes[] = {'n', 'e', 'w'};
  ReplaceFile(DosPath("VLTLINER.CFG"), bytes);
  // A rename onto the link's own name would turn it into a regular file, and the other door folder
  // would go on reading the old settings.
  EXPECT_TRUE(S_ISLNK(Stat("VLTLINER.CFG").st_mode));
  EXPECT_EQ(Content("Sub/shared.cfg"), "new");
  EXPECT_EQ(Mode("Sub/shared.cfg"), 0640u);
}

TEST_F(DosFiles, ReplaceInAMissingFolderReportsAndLeavesNothing) {
  const uint8_t bytes[] = {'x'};
  // The _exit(0) is reached only if ReplaceFile returns, so a failure that was merely passed over
  // would show up as the wrong exit code.
  EXPECT_EXIT(
      {
        SetSysopMessageTarget(2, false);
        ReplaceFile(DosPath("NoSuchFolder\\LINEDATA.DAT"), bytes);
        _exit(0);
      },
      ::testing::ExitedWithCode(ENOENT), "LINEDATA.DAT: No such file");
}

}  // namespace

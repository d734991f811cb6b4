// Files in a shared data folder: which links are followed, what opens without
// waiting, the lock every writer can take and its bounded wait, saves that
// keep mode and group, the in-place rewrite and the clearing of leftovers.
// Cases about other users switch uid and gid in a forked child, so they run
// only as root (as CI does) and are skipped otherwise.
#include "system/shared_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "system/program_exit.h"
#include "test_folder.h"

namespace {

constexpr uid_t kUserA = 64001;
constexpr uid_t kUserB = 64002;
constexpr gid_t kSharedGroup = 64000;

// Runs `body` in a child as `uid` (primary group `gid`, no others) with
// `mask` as umask; its return value is the child's exit code.
int AsUser(uid_t uid, gid_t gid, mode_t mask, const std::function<int()>& body) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    umask(mask);
    if (geteuid() == 0 && uid != 0) {
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(120);
    }
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SharedFiles : public TestFolder {
 protected:
  void SetUp() override {
    TestFolder::SetUp();
    chmod(folder_.c_str(), 0777);  // other users may make files here
  }
};

std::span<const uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

#define REQUIRE_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "needs root to play other users"

// Who owns the link and who owns its folder decide whether it is followed.
struct LinkCase {
  const char* name;
  uid_t folderOwner;
  uid_t linkOwner;
  bool followed;
};

TEST_F(SharedFiles, LinksAreFollowedOnlyWhenTheirOwnerIsTrusted) {
  REQUIRE_ROOT();
  const LinkCase cases[] = {
      {"own link in a folder of another user", kUserA, 0, true},
      {"link by the folder's owner", kUserA, kUserA, true},
      {"link planted by a third user", kUserA, kUserB, false},
      {"link planted in this user's own folder", 0, kUserB, false},
  };
  Make("secret", "only for the door's user", 0600);
  for (const LinkCase& c : cases) {
    std::string node = Path("node");
    mkdir(node.c_str(), 0777);
    chown(node.c_str(), c.folderOwner, kSharedGroup);
    std::string link = node + "/LINEDATA.DAT";
    ASSERT_EQ(symlink(Path("secret").c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), c.linkOwner, kSharedGroup), 0);
    std::string resolved;
    int err = ResolveSharedLinks(link, &resolved);
    if (c.followed) {
      EXPECT_EQ(err, 0) << c.name;
      EXPECT_EQ(resolved, Path("secret")) << c.name;
    } else {
      EXPECT_EQ(err, EACCES) << c.name;
    }
    unlink(link.c_str());
    rmdir(node.c_str());
  }
}

TEST_F(SharedFiles, RelativeAndChainedLinksResolveBesideTheirFolders) {
  mkdir(Path("shared").c_str(), 0777);
  Make("shared/wall", "w");
  ASSERT_EQ(symlink("shared/wall", Path("hop").c_str()), 0);
  ASSERT_EQ(symlink("hop", Path("LINEDATA.DAT").c_str()), 0);
  std::string resolved;
  EXPECT_EQ(ResolveSharedLinks(Path("LINEDATA.DAT"), &resolved), 0);
  EXPECT_EQ(resolved, folder_ + "/shared/wall");
  ASSERT_EQ(symlink("loop", Path("loop").c_str()), 0);
  EXPECT_EQ(ResolveSharedLinks(Path("loop"), &resolved), ELOOP);
}

// Nothing here may block: a FIFO with no writer, a device, a folder.
TEST_F(SharedFiles, OnlyRegularFilesOpenAndNothingWaits) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0666), 0);
  mkdir(Path("folder").c_str(), 0777);
  struct Case {
    std::string path;
    int err;
  };
  const Case cases[] = {
      {Path("fifo"), kNotRegularFile},
      {"/dev/zero", kNotRegularFile},
      {Path("folder"), EISDIR},
      {Path("missing"), ENOENT},
  };
  for (const Case& c : cases) {
    for (bool write : {false, true}) {
      errno = 0;
      EXPECT_EQ(OpenRegularFile(c.path, write), -1) << c.path;
      if (!(write && c.err == EISDIR)) {
        EXPECT_EQ(errno, c.err) << c.path << " write " << write;
      }
    }
  }
  EXPECT_STREQ(SharedFileErrorText(kNotRegularFile), "Not a regular file");
}

// Whether another process could take the lock now: by flock, or by an OFD lock.
bool FlockFree(const std::string& path) {
  return AsUser(0, 0, 022, [&] {
           int fd = open(path.c_str(), O_RDONLY);
           return fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
         }) == 0;
}
bool OfdFree(const std::string& path) {
  return AsUser(0, 0, 022, [&] {
           int fd = open(path.c_str(), O_RDWR);
           struct flock range {};
           range.l_type = F_WRLCK;
           return fd >= 0 && fcntl(fd, F_OFD_SETLK, &range) == 0 ? 0 : 1;
         }) == 0;
}

TEST_F(SharedFiles, LockTakesBothKindsAndKeepsTheFile) {
  ASSERT_EQ(ProbeLockFile(Path("LINEDATA.LCK")), 0);  // made, and nothing held
  EXPECT_TRUE(FlockFree(Path("LINEDATA.LCK")));
  SharedLock lock;
  ASSERT_EQ(LockSharedFile(Path("LINEDATA.LCK"), lock), 0);
  EXPECT_FALSE(FlockFree(Path("LINEDATA.LCK")));
  EXPECT_FALSE(OfdFree(Path("LINEDATA.LCK")));
  UnlockShared(lock);
  EXPECT_TRUE(FlockFree(Path("LINEDATA.LCK")));
  EXPECT_TRUE(OfdFree(Path("LINEDATA.LCK")));
  EXPECT_EQ(Entries(), std::vector<std::string>{"LINEDATA.LCK"});
}

// A wall that can only be rewritten in place locks itself: letting go leaves
// its descriptor open for the holder, and both kinds of lock free.
TEST_F(SharedFiles, LockOnAnOpenFileGoesAndTheFileStaysOpen) {
  Make("LINEDATA.DAT", "wall", 0666);
  int fd = open(Path("LINEDATA.DAT").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  SharedLock lock;
  ASSERT_EQ(LockOpenFile(fd, lock), 0);
  EXPECT_FALSE(FlockFree(Path("LINEDATA.DAT")));
  EXPECT_FALSE(OfdFree(Path("LINEDATA.DAT")));
  UnlockShared(lock);
  EXPECT_EQ(lock.fd, -1);
  EXPECT_TRUE(FlockFree(Path("LINEDATA.DAT")));
  EXPECT_TRUE(OfdFree(Path("LINEDATA.DAT")));
  char byte = 0;
  EXPECT_EQ(pread(fd, &byte, 1, 0), 1);
  close(fd);
}

// A holder of either kind keeps the lock from being taken; the wait, set
// short as the door's --lock-wait sets it, lasts its time and gives up with
// ETIMEDOUT. (One case each, so the two waits run side by side.)
struct LockHeldBy : SharedFiles, ::testing::WithParamInterface<bool> {};

TEST_P(LockHeldBy, WaitEndsWithATimeout) {
  const bool byFlock = GetParam();
  Make("LINEDATA.LCK", "", 0666);
  int fd = open(Path("LINEDATA.LCK").c_str(), O_RDWR);
  struct flock range {};
  range.l_type = F_WRLCK;
  ASSERT_EQ(byFlock ? flock(fd, LOCK_EX) : fcntl(fd, F_OFD_SETLK, &range), 0);
  SharedLock lock;
  SetLockWaitMs(300);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(LockSharedFile(Path("LINEDATA.LCK"), lock), ETIMEDOUT);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  SetLockWaitMs(kDefaultLockWaitMs);
  close(fd);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockHeldBy, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Flock" : "OfdLock"; });

TEST_F(SharedFiles, LockWaitEndsOnAHangUpSignal) {
  Make("LINEDATA.LCK", "", 0666);
  int holder = open(Path("LINEDATA.LCK").c_str(), O_RDWR);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  for (int signal : {SIGTERM, SIGHUP}) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      InstallSignalHandlers();
      SharedLock lock;
      _exit(LockSharedFile(Path("LINEDATA.LCK"), lock) == ECANCELED ? 0 : 1);
    }
    usleep(200000);
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << signal;
  }
  close(holder);
}

// The lock file is never a link (a dangling one would create its target) and
// is made nowhere else.
TEST_F(SharedFiles, LockFileIsNeverFollowedOrCreatedElsewhere) {
  ASSERT_EQ(symlink(Path("elsewhere").c_str(), Path("LINEDATA.LCK").c_str()), 0);
  SharedLock lock;
  EXPECT_EQ(LockSharedFile(Path("LINEDATA.LCK"), lock), ELOOP);
  EXPECT_EQ(Entries(), std::vector<std::string>{"LINEDATA.LCK"});
  EXPECT_NE(ProbeLockFile(Path("LINEDATA.LCK")), 0);
}

// Another user's lock file that this user may only read still locks (flock on
// a read-only descriptor); one it may not open at all is refused.
TEST_F(SharedFiles, AnotherUsersLockFileLocksWhenReadableOnly) {
  REQUIRE_ROOT();
  Make("LINEDATA.LCK", "", 0644);
  chown(Path("LINEDATA.LCK").c_str(), kUserA, kSharedGroup);
  EXPECT_EQ(AsUser(kUserB, kUserB, 022, [&] {
              SharedLock lock;
              int err = LockSharedFile(Path("LINEDATA.LCK"), lock);
              return err == 0 && !FlockFree(Path("LINEDATA.LCK")) ? 0 : 1;
            }),
            0);
  chmod(Path("LINEDATA.LCK").c_str(), 0);
  EXPECT_EQ(AsUser(kUserB, kUserB, 022, [&] {
              SharedLock lock;
              return LockSharedFile(Path("LINEDATA.LCK"), lock);
            }),
            EACCES);
}

// Two users of one group with umask 002 and no setgid folder: whoever saves,
// the wall stays writable for the other.
TEST_F(SharedFiles, TwoUsersOfOneGroupKeepSharingTheWall) {
  REQUIRE_ROOT();
  std::string wall = Path("LINEDATA.DAT");
  for (int round = 0; round < 4; ++round) {
    uid_t user = round % 2 == 0 ? kUserA : kUserB;
    std::string text = "saved by round " + std::to_string(round);
    int err = AsUser(user, kSharedGroup, 002, [&] {
      SharedLock lock;
      int e = LockSharedFile(Path("LINEDATA.LCK"), lock);
      return e != 0 ? e : ReplaceSharedFile(wall, BytesOf(text));
    });
    ASSERT_EQ(err, 0) << "round " << round;
    EXPECT_EQ(Content("LINEDATA.DAT"), text);
    EXPECT_EQ(Stat("LINEDATA.DAT").st_mode & 07777, 0664u);
    EXPECT_EQ(Stat("LINEDATA.DAT").st_gid, kSharedGroup);
    EXPECT_EQ(Stat("LINEDATA.LCK").st_mode & 07777, 0664u);
  }
}

TEST_F(SharedFiles, ReplaceKeepsTheOldModeAndGroupAndLeavesNoTemporary) {
  Make("LINEDATA.DAT", "old", 0640);
  if (geteuid() == 0) chown(Path("LINEDATA.DAT").c_str(), 0, kSharedGroup);
  gid_t group = Stat("LINEDATA.DAT").st_gid;
  ASSERT_EQ(ReplaceSharedFile(Path("LINEDATA.DAT"), BytesOf("new")), 0);
  EXPECT_EQ(Content("LINEDATA.DAT"), "new");
  EXPECT_EQ(Stat("LINEDATA.DAT").st_mode & 07777, 0640u);
  EXPECT_EQ(Stat("LINEDATA.DAT").st_gid, group);
  EXPECT_EQ(Entries(), std::vector<std::string>{"LINEDATA.DAT"});
}

TEST_F(SharedFiles, ReplaceRefusesWhatIsNoRegularFile) {
  ASSERT_EQ(mkfifo(Path("LINEDATA.DAT").c_str(), 0666), 0);
  EXPECT_EQ(ReplaceSharedFile(Path("LINEDATA.DAT"), BytesOf("x")), kNotRegularFile);
  EXPECT_EQ(Entries(), std::vector<std::string>{"LINEDATA.DAT"});
}

// A size limit is a plain write error, and the temporary file goes.
TEST_F(SharedFiles, SizeLimitIsAWriteErrorAndLeavesNoTemporary) {
  Make("LINEDATA.DAT", "old", 0644);
  std::string big(10240, 'x');
  int err = AsUser(0, 0, 022, [&] {
    InstallSignalHandlers();
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    return ReplaceSharedFile(Path("LINEDATA.DAT"), BytesOf(big));
  });
  EXPECT_EQ(err, EFBIG);
  EXPECT_EQ(Content("LINEDATA.DAT"), "old");
  EXPECT_EQ(Entries(), std::vector<std::string>{"LINEDATA.DAT"});
}

TEST_F(SharedFiles, InPlaceRewriteKeepsTheFileAndCutsWhatLiesPast) {
  Make("LINEDATA.DAT", "old content that is longer", 0660);
  ino_t inode = Stat("LINEDATA.DAT").st_ino;
  ASSERT_EQ(RewriteInPlace(Path("LINEDATA.DAT"), BytesOf("new bytes")), 0);
  EXPECT_EQ(Content("LINEDATA.DAT"), "new bytes");
  EXPECT_EQ(Stat("LINEDATA.DAT").st_ino, inode);
  EXPECT_EQ(Stat("LINEDATA.DAT").st_mode & 07777, 0660u);
}

// A longer wall grows where it is; what is no regular file is refused at
// once (a FIFO nobody reads cannot even be opened without waiting), and a
// link is not written through.
TEST_F(SharedFiles, InPlaceRewriteGrowsAFileAndRefusesAnythingElse) {
  Make("LINEDATA.DAT", "old", 0660);
  ASSERT_EQ(RewriteInPlace(Path("LINEDATA.DAT"), BytesOf("new and longer")), 0);
  EXPECT_EQ(Content("LINEDATA.DAT"), "new and longer");

  ASSERT_EQ(mkfifo(Path("FIFO.DAT").c_str(), 0666), 0);
  ASSERT_EQ(symlink(Path("LINEDATA.DAT").c_str(), Path("LINK.DAT").c_str()), 0);
  EXPECT_EQ(RewriteInPlace("/dev/null", BytesOf("x")), kNotRegularFile);
  EXPECT_EQ(RewriteInPlace(Path("FIFO.DAT"), BytesOf("x")), ENXIO);
  EXPECT_EQ(RewriteInPlace(Path("LINK.DAT"), BytesOf("x")), ELOOP);
  EXPECT_EQ(RewriteInPlace(Path("MISSING.DAT"), BytesOf("x")), ENOENT);
  EXPECT_EQ(Content("LINEDATA.DAT"), "new and longer");
}

// Only the saves' own pattern goes: a sysop's copies beside the wall, named
// as people name copies (the old six-letter suffix among them), stay, and so
// do a folder and a link that bear the pattern (the link's file too).
TEST_F(SharedFiles, StaleTemporariesOfTheFileAloneAreRemoved) {
  const std::vector<std::string> kept = {
      "LINEDATA.DAT",           "LINEDATA.DAT.2026v1",        "LINEDATA.DAT.a1B2c3",
      "LINEDATA.DAT.backup",    "LINEDATA.DAT.~vlt-a-b_c",    "LINEDATA.DAT.~vlt-a1B2c3d",
      "LINEDATA.DAT.~vlt-shrt", "LINEDATA.DAT~vlt-a1B2c3",    "VLTLINER.CFG.~vlt-a1B2c3",
  };
  for (const std::string& name : kept) Make(name, "x");
  for (const char* name : {"LINEDATA.DAT.~vlt-a1B2c3", "LINEDATA.DAT.~vlt-Zz9yY8"}) Make(name, "x");
  ASSERT_EQ(mkdir(Path("LINEDATA.DAT.~vlt-f0ld3r").c_str(), 0755), 0);
  ASSERT_EQ(symlink("LINEDATA.DAT.backup", Path("LINEDATA.DAT.~vlt-l1nk00").c_str()), 0);
  RemoveStaleTemporaries(Path("LINEDATA.DAT"));
  std::vector<std::string> sorted = kept;
  sorted.insert(sorted.end(), {"LINEDATA.DAT.~vlt-f0ld3r", "LINEDATA.DAT.~vlt-l1nk00"});
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(Entries(), sorted);
}

TEST_F(SharedFiles, AppendCreatesUnderTheUmaskAndRefusesLinks) {
  mode_t old = umask(002);
  int fd = OpenForAppend(Path("VELTRIN.LOG"));
  umask(old);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_EQ(Stat("VELTRIN.LOG").st_mode & 07777, 0664u);
  ASSERT_EQ(symlink(Path("target").c_str(), Path("LINEHIST.TXT").c_str()), 0);
  EXPECT_EQ(OpenForAppend(Path("LINEHIST.TXT")), -1);
  EXPECT_NE(access(Path("target").c_str(), F_OK), 0);
}

}  // namespace

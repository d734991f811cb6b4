// The strace log reader: calls counted per name as strace's when= counts them,
// targets from -y descriptors and from path arguments (relative ones in the
// program's folder), signals left out.
#include "tests/faults/traced_calls.h"

#include <gtest/gtest.h>

TEST(TracedCalls, NamesTargetsAndOccurrences) {
  const std::string log =
      "openat(AT_FDCWD</b>, \"LINEDATA.LCK\", O_RDWR|O_NOFOLLOW) = 4</b/LINEDATA.LCK>\n"
      "flock(4</b/LINEDATA.LCK>, LOCK_EX) = ? ERESTARTSYS (To be restarted if SA_RESTART is set)\n"
      "--- SIGALRM {si_signo=SIGALRM, si_code=SI_KERNEL} ---\n"
      "flock(4</b/LINEDATA.LCK>, LOCK_EX) = 0\n"
      "write(5</b/LINEDATA.DAT.~vlt-aB3dE9>, \"\\0\"..., 10240) = -1 EIO (Input/output error) "
      "(INJECTED)\n"
      "rename(\"LINEDATA.DAT.~vlt-aB3dE9\", \"LINEDATA.DAT\") = 0\n"
      "getrandom(\"\\x30\\xc3/x\", 8, GRND_NONBLOCK) = 8\n"
      "+++ exited with 5 +++\n";
  std::vector<TracedCall> calls = ReadTracedCalls(log, "/b");
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[5].target, "") << "random bytes are no path";
  EXPECT_EQ(calls[0].name, "openat");
  EXPECT_EQ(calls[0].target, "/b/LINEDATA.LCK");
  EXPECT_EQ(calls[2].name, "flock");
  EXPECT_EQ(calls[2].occurrence, 2);
  EXPECT_TRUE(calls[3].injected);
  EXPECT_FALSE(calls[4].injected);
  EXPECT_EQ(NormalTarget(calls[3].target, "/b"), "{board}/LINEDATA.DAT.~vlt-*");
  EXPECT_EQ(NormalTarget(calls[4].target, "/b"), "{board}/LINEDATA.DAT.~vlt-*");
}
